/*
 * Keeps the shown language in one atomic shared by the whole program, and records both strings of
 * every Text in a registry as it is built, so that AllTexts can check each English.
 */
#include "base/strings/Text.h"

#include <atomic>

namespace zarvo::str {

namespace {

// Greek until SetLanguage runs.
std::atomic<Language> language{Language::Greek};

// Filled while the string table's globals are built, before main.
std::vector<TextPair>& Registry() {
    // The registry is a function-local static, so it exists before the first global Text in any
    // header is built.
    static std::vector<TextPair> texts;
    return texts;
}

} // namespace

Language CurrentLanguage() {
    return language.load(std::memory_order_relaxed);
}

void SetLanguage(Language l) {
    language.store(l, std::memory_order_relaxed);
}

Text::Text(const char16_t* greek, const char16_t* english)
    : greek_(QString::fromUtf16(greek)), english_(QString::fromUtf16(english)) {
    Registry().push_back({greek_, english_});
}

TextList::TextList(std::initializer_list<std::pair<const char16_t*, const char16_t*>> texts) {
    texts_.reserve(texts.size());
    for (const auto& [greek, english] : texts) {
        // Each entry is a Text, so the entries of every list join the registry too.
        texts_.emplace_back(greek, english);
    }
}

const std::vector<TextPair>& AllTexts() {
    return Registry();
}

} // namespace zarvo::str
