# Line-preserving edits of the settings file for the helper scripts: a write
# touches only its own key and keeps comments, other keys and the order of lines.
# Section and key names compare without regard to case, as the program reads them.

# ini_get FILE SECTION KEY: the value, or nothing.
ini_get() {
    awk -v s="$2" -v k="$3" '
        function trim(x) { sub(/^[ \t]+/, "", x); sub(/[ \t\r]+$/, "", x); return x }
        /^[ \t]*\[/ { h = trim($0); in_s = (tolower(h) == "[" tolower(s) "]"); next }
        in_s {
            i = index($0, "=")
            if (i && tolower(trim(substr($0, 1, i - 1))) == tolower(k)) { print trim(substr($0, i + 1)); exit }
        }' "$1"
}

# ini_has FILE SECTION KEY: true when the key is there.
ini_has() {
    awk -v s="$2" -v k="$3" '
        function trim(x) { sub(/^[ \t]+/, "", x); sub(/[ \t\r]+$/, "", x); return x }
        /^[ \t]*\[/ { h = trim($0); in_s = (tolower(h) == "[" tolower(s) "]"); next }
        in_s {
            i = index($0, "=")
            if (i && tolower(trim(substr($0, 1, i - 1))) == tolower(k)) { found = 1; exit }
        }
        END { exit !found }' "$1"
}

# ini_edit FILE SECTION KEY [VALUE]: sets the key, or removes it without a VALUE.
# A new key goes after the section's last entry; a new section at the end.
ini_edit() {
    local file="$1" tmp
    tmp=$(mktemp)
    awk -v s="$2" -v k="$3" -v v="${4-}" -v remove="$(( $# < 4 ))" '
        function trim(x) { sub(/^[ \t]+/, "", x); sub(/[ \t\r]+$/, "", x); return x }
        function put() { if (!done && !remove) print k "=" v; done = 1 }
        function flush_blanks() { printf "%s", blanks; blanks = "" }
        /^[ \t]*\[/ {
            if (in_s) put()
            flush_blanks()
            h = trim($0); in_s = (tolower(h) == "[" tolower(s) "]"); seen = seen || in_s
            print; next
        }
        in_s && trim($0) == "" { blanks = blanks $0 "\n"; next }
        in_s {
            flush_blanks()
            i = index($0, "=")
            if (i && tolower(trim(substr($0, 1, i - 1))) == tolower(k)) {
                if (!done && !remove) print k "=" v
                done = 1; next
            }
        }
        { flush_blanks(); print }
        END {
            if (in_s) put()
            else if (!seen && !remove) { print "[" s "]"; print k "=" v }
            flush_blanks()
        }' "$file" >"$tmp"
    cat "$tmp" >"$file" # the file keeps its owner and mode
    rm -f "$tmp"
}

ini_set() { ini_edit "$1" "$2" "$3" "$4"; }

# ini_save FILE SECTION KEY: a record for ini_restore of how the key stands now.
ini_save() {
    if ini_has "$1" "$2" "$3"; then
        printf '%s\t%s\t1\t%s' "$2" "$3" "$(ini_get "$1" "$2" "$3")"
    else
        printf '%s\t%s\t0\t' "$2" "$3"
    fi
}

# ini_restore FILE RECORD: puts the key back as ini_save found it.
ini_restore() {
    local section key had value
    IFS=$'\t' read -r section key had value <<<"$2"
    if [ "$had" = 1 ]; then
        ini_edit "$1" "$section" "$key" "$value"
    else
        ini_edit "$1" "$section" "$key"
    fi
}
