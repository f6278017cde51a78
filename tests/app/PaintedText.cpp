/*
 * Renders widgets into a paint device whose engine records only text items, and compares those
 * painted strings with what the widgets' accessible interfaces report. PaintedTexts renders one
 * widget into a TextDevice. AccessibleTexts walks the interface tree through Collect.
 * UnexposedPaintedTexts runs both over each visible, unmasked widget under a root and keeps the
 * pieces that Exposed cannot find.
 */
#include "PaintedText.h"

#include <QAccessible>
#include <QHeaderView>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QWidget>

namespace zarvo::test {

namespace {

// Keeps the text of every text item and ignores everything else.
class TextEngine : public QPaintEngine {
public:
    // Claiming every feature lets QPainter pass operations straight to this engine rather than
    // emulating them.
    TextEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }

    QStringList texts;
};

class TextDevice : public QPaintDevice {
public:
    explicit TextDevice(QSize size) : size_(size) {}
    // paintEngine is const but the engine collects text, hence the mutable member.
    QPaintEngine* paintEngine() const override { return &engine_; }
    QStringList Texts() const { return engine_.texts; }

protected:
    // Reports a 96 dpi device of the given size, so millimetres are pixels times 25.4 over 96: a
    // width of 960 pixels gives 254 mm.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            return size_.width() * 254 / 960;
        case PdmHeightMM:
            return size_.height() * 254 / 960;
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    QSize size_;
    mutable TextEngine engine_;
};

void Collect(QAccessibleInterface* a, QStringList& texts, int depth) {
    // Null or invalid interfaces are skipped, and recursion stops below depth 8, so a deep tree
    // cannot recurse without bound.
    if (!a || !a->isValid() || depth > 8) {
        return;
    }
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description}) {
        texts << a->text(t);
    }
    // A progress bar's value is read out as a percentage.
    if (a->role() == QAccessible::ProgressBar && a->valueInterface()) {
        texts << a->valueInterface()->currentValue().toString() + QLatin1Char('%');
    }
    if (QAccessibleTextInterface* text = a->textInterface()) {
        // Text controls expose their whole content through the text interface, from offset 0 to
        // characterCount.
        texts << text->text(0, text->characterCount());
    }
    for (int i = 0; i < a->childCount(); ++i) {
        Collect(a->child(i), texts, depth + 1);
    }
}

bool Exposed(const QString& piece, const QStringList& texts) {
    // Tracing " Save… ": it is trimmed to "Save…", the ellipsis is dropped, and "Save" is then
    // matched as a substring of any collected text.
    QString core = piece.trimmed();
    core.remove(QChar(0x2026)); // an elided text shows the start of the real one
    core = core.trimmed();
    // A piece made only of blanks or an ellipsis has nothing to read, so it counts as exposed.
    if (core.isEmpty()) {
        return true;
    }
    for (const QString& t : texts) {
        // Each text is also tried with ampersands removed, so an accessible "&Save" still matches
        // a painted "Save".
        if (t.contains(core) || QString(t).remove(QLatin1Char('&')).contains(core)) {
            return true;
        }
    }
    return false;
}

// Parts of a composite control (a view's viewport and headers, a spin box's
// editor) are read through their owner, as assistive tools reach them.
bool IsPart(const QWidget* widget) {
    return widget->parentWidget() && (widget->objectName().startsWith(QLatin1String("qt_")) ||
                                      qobject_cast<const QHeaderView*>(widget));
}

// A password field paints its mask, deliberately unreadable.
bool Masked(QWidget* widget) {
    const auto* edit = qobject_cast<QLineEdit*>(widget);
    return edit && edit->echoMode() != QLineEdit::Normal;
}

} // namespace

QStringList PaintedTexts(QWidget* widget) {
    // A zero size is raised to 1×1 so the device always has an area.
    TextDevice device(widget->size().expandedTo(QSize(1, 1)));
    // With empty render flags, neither children nor the window background are drawn, so only this
    // widget's own painting is recorded.
    widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return device.Texts();
}

QStringList AccessibleTexts(QWidget* widget) {
    QStringList texts;
    Collect(QAccessible::queryAccessibleInterface(widget), texts, 0);
    return texts;
}

QStringList UnexposedPaintedTexts(QWidget* root) {
    // findChildren is recursive, so every descendant is checked, root first.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    QStringList unexposed;
    for (QWidget* w : widgets) {
        if (!w->isVisible() || Masked(w)) {
            continue;
        }
        const QStringList painted = PaintedTexts(w);
        if (painted.isEmpty()) {
            continue;
        }
        QStringList texts = AccessibleTexts(w);
        if (IsPart(w)) {
            // A part's painted text may be exposed by its owner, so the parent's texts join the
            // pool.
            texts << AccessibleTexts(w->parentWidget());
        }
        for (const QString& piece : painted) {
            if (!Exposed(piece, texts)) {
                // Each finding reads like "okButton (QPushButton): Save".
                unexposed << QStringLiteral("%1 (%2): %3")
                                 .arg(w->objectName(),
                                      QString::fromLatin1(w->metaObject()->className()), piece);
            }
        }
    }
    return unexposed;
}

} // namespace zarvo::test
