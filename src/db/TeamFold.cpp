// The find index on the server: the same Clients_Folded as in an SQLite file, kept
// by a trigger, folded by SQL functions that agree with FoldForSearch.

#include "db/Schema.h"
#include "db/TeamSchema.h"

namespace zarvo::db::team {

namespace {

std::string Joined(const std::vector<std::string>& parts, const char* separator = ", ") {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out += (i ? separator : "") + parts[i];
    }
    return out;
}

// The characters FoldPhoneForSearch drops: QChar::isSpace's (the controls TAB to CR
// and NEL, the separators) and - . / ( ).
constexpr const char* kPhoneSpacing = "[\\u0009-\\u000D\\u0020\\u0085\\u00A0\\u1680\\u2000-"
                                      "\\u200A\\u2028\\u2029\\u202F\\u205F\\u3000()./-]";

// Decomposed, a letter's accents are marks of their own, which go; upper() under
// ICU's root collation maps by Unicode's full case rules whatever the server's or
// the database's locale (ß becomes SS, a final sigma Σ), as QString::toUpper does.
std::string FoldFunction() {
    return std::string("CREATE FUNCTION ") + kFoldFunction +
           "(text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE "
           "RETURN upper(regexp_replace(normalize($1, NFD), '" +
           NonspacingMarkClass() + "', '', 'g') COLLATE \"und-x-icu\")";
}

std::string FoldPhoneFunction() {
    return std::string("CREATE FUNCTION ") + kFoldPhoneFunction +
           "(text) RETURNS text LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE RETURN " +
           kFoldFunction + "(regexp_replace($1, '" + kPhoneSpacing + "', '', 'g'))";
}

std::string Folded(const char* field) {
    return std::string(SearchFoldFunction(field)) + "(NEW." + Quoted(field) + ")";
}

// One function for the three events; SECURITY DEFINER, so that writing Clients is
// all a role needs.
std::string TriggerFunction() {
    std::vector<std::string> names = {"\"CUST_ID\""};
    std::vector<std::string> values = {"NEW.\"CUST_ID\""};
    std::vector<std::string> sets;
    for (const char* f : SearchedFields()) {
        names.push_back(Quoted(f));
        values.push_back(Folded(f));
        sets.push_back(Quoted(f) + " = EXCLUDED." + Quoted(f));
    }
    const std::string table = Quoted(kFoldedTable);
    return "CREATE FUNCTION zarvo_clients_fold() RETURNS trigger LANGUAGE plpgsql SECURITY "
           "DEFINER SET search_path = public, pg_temp AS $$\nBEGIN\n"
           "  IF TG_OP <> 'INSERT' THEN\n"
           "    DELETE FROM " +
           table +
           " WHERE \"CUST_ID\" = OLD.\"CUST_ID\" AND (TG_OP = 'DELETE' OR "
           "OLD.\"CUST_ID\" <> NEW.\"CUST_ID\");\n"
           "  END IF;\n"
           "  IF TG_OP <> 'DELETE' THEN\n"
           "    INSERT INTO " +
           table + " (" + Joined(names) + ")\n      VALUES (" + Joined(values) +
           ")\n      ON CONFLICT (\"CUST_ID\") DO UPDATE SET " + Joined(sets) +
           ";\n  END IF;\n  RETURN NULL;\nEND\n$$";
}

} // namespace

std::vector<std::string> FoldIndexStatements() {
    // The id second: the find's page, ordered by the folded value and then the id,
    // is then a walk of the index that stops at the page's end, however many
    // clients share a name.
    std::vector<std::string> out;
    for (const char* f : SearchedFields()) {
        out.push_back("CREATE INDEX " + Quoted((std::string(kFoldedTable) + "_" + f).c_str()) +
                      " ON " + Quoted(kFoldedTable) + " (" + Quoted(f) + ", \"CUST_ID\")");
    }
    return out;
}

std::vector<std::string> FoldStatements() {
    const std::string table = Quoted(kFoldedTable);
    // Byte order ("C"): a LIKE prefix is then a range of the column's index.
    std::vector<std::string> columns = {"\"CUST_ID\" integer PRIMARY KEY"};
    std::vector<std::string> watched;
    for (const char* f : SearchedFields()) {
        columns.push_back(Quoted(f) + " text COLLATE \"C\"");
        watched.push_back(Quoted(f));
    }
    std::vector<std::string> out = {FoldFunction(), FoldPhoneFunction(),
                                    "CREATE TABLE " + table + " (" + Joined(columns) + ")"};
    for (const std::string& index : FoldIndexStatements()) {
        out.push_back(index);
    }
    out.push_back(TriggerFunction());
    out.push_back(
        "CREATE TRIGGER \"Clients_Fold\" AFTER INSERT OR DELETE OR UPDATE OF " + Joined(watched) +
        ", \"CUST_ID\" ON \"Clients\" FOR EACH ROW EXECUTE FUNCTION zarvo_clients_fold()");
    return out;
}

} // namespace zarvo::db::team
