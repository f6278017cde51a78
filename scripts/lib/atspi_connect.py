"""What a screen reader sees of the running program, through AT-SPI: the
connection pane before and after connecting over USB (scripts/atspi-check).
Creates a client, chooses "Σύνδεση μέσω USB" and prints the pane's role, name
and description; exits 0 once its name reads CONNECTED."""
import sys, time
import pyatspi

def find_app(name, tries=240):
    for _ in range(tries):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name:
                return app
        time.sleep(0.5)
    sys.exit("no application " + name)

def walk(acc, depth=0):
    yield acc
    if depth > 40:
        return
    for i in range(acc.childCount):
        c = acc.getChildAtIndex(i)
        if c is not None:
            yield from walk(c, depth + 1)

def find(app, pred):
    for a in walk(app):
        try:
            if pred(a):
                return a
        except Exception:
            pass
    return None

def press(app, name, roles=("push button", "toggle button", "button")):
    b = find(app, lambda a: a.name == name and a.getRoleName() in roles)
    if b is None:
        sys.exit("no button " + name)
    try:
        b.queryAction().doAction(0)
    except Exception as e:  # the click runs the connection's own waits before it replies
        print("action reply:", str(e)[:60])
    print("pressed", repr(name), "role", b.getRoleName())

def pane(app):
    return find(app, lambda a: a.description == "Κατάσταση σύνδεσης")

def show(p):
    text = ""
    try:
        t = p.queryText(); text = t.getText(0, t.characterCount)
    except NotImplementedError:
        text = "(no text interface)"
    print("pane: role=%r name=%r description=%r text=%r" % (p.getRoleName(), p.name, p.description, text))

app = find_app("zarvog")
p = pane(app)
if p is None:
    sys.exit("no pane described 'Κατάσταση σύνδεσης'")
show(p)
press(app, "Νέα εγγραφή")
time.sleep(2)
press(app, "Σύνδεση")  # a button with a menu: its action opens the menu
time.sleep(1)
press(app, "Σύνδεση μέσω USB", ("menu item", "radio menu item", "check menu item"))
for _ in range(90):
    time.sleep(0.5)
    if pane(app).name == "CONNECTED":
        break
show(pane(app))
sys.exit(0 if pane(app).name == "CONNECTED" else 1)
