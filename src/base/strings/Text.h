#pragma once
// One text of the program in both of its languages. The Greek is the source
// and what shows when no English was written; device texts and values the card
// file stores are not Texts and never change with the language.

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>
#include <vector>

namespace zarvo::str {

enum class Language { Greek, English };

Language CurrentLanguage();
void SetLanguage(Language language);

class Text {
public:
    Text(const char16_t* greek, const char16_t* english);

    const QString& Greek() const { return greek_; }
    const QString& English() const { return english_; }
    const QString& In(Language language) const {
        return language == Language::English && !english_.isEmpty() ? english_ : greek_;
    }
    const QString& Shown() const { return In(CurrentLanguage()); }
    operator const QString&() const { return Shown(); }

    template <typename... Args> QString arg(Args&&... args) const {
        return Shown().arg(std::forward<Args>(args)...);
    }

private:
    QString greek_;
    QString english_;
};

// A fixed list of texts, such as the entries of a choice list, in their order.
class TextList {
public:
    TextList(std::initializer_list<std::pair<const char16_t*, const char16_t*>> texts);

    const QString& at(int i) const { return texts_.at(static_cast<std::size_t>(i)).Shown(); }
    const QString& operator[](int i) const { return at(i); }
    const Text& TextAt(int i) const { return texts_.at(static_cast<std::size_t>(i)); }
    int size() const { return static_cast<int>(texts_.size()); }

private:
    std::vector<Text> texts_;
};

struct TextPair {
    QString greek;
    QString english;
};

// Every Text the string table holds, for the checks that each has its English.
const std::vector<TextPair>& AllTexts();

} // namespace zarvo::str
