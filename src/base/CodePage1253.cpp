#include "base/CodePage1253.h"

#include <QSysInfo>

#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace zarvo {

namespace {

struct IconvCloser {
    void operator()(iconv_t cd) const { iconv_close(cd); }
};
using Converter = std::unique_ptr<std::remove_pointer_t<iconv_t>, IconvCloser>;

Converter Open(const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    return Converter(cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd);
}

// Opening a converter loads the code page module; keep one per direction and thread.
const Converter& ToDevice() {
    thread_local const Converter cd = Open("CP1253", "UTF-8");
    return cd;
}
const Converter& FromDevice() {
    // Straight into QString's units, so in the machine's own byte order.
    thread_local const Converter cd =
        Open(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE", "CP1253");
    return cd;
}

// Every character of code page 1253 is one byte and every byte at most one UTF-16 unit,
// so the output never outgrows its input's count.
std::optional<QByteArray> Convert(const Converter& cd, QByteArray in, qsizetype outSize) {
    if (!cd) {
        return std::nullopt;
    }
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr); // a failed call may leave state behind
    QByteArray out(outSize, '\0');
    char* src = in.data();
    size_t srcLeft = static_cast<size_t>(in.size());
    char* dst = out.data();
    size_t dstLeft = static_cast<size_t>(out.size());
    if (iconv(cd.get(), &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) {
        return std::nullopt;
    }
    out.truncate(out.size() - static_cast<qsizetype>(dstLeft));
    return out;
}

} // namespace

std::optional<QByteArray> ToCp1253(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Convert(ToDevice(), utf8, utf8.size());
}

bool FitsCp1253(const QString& text) {
    return ToCp1253(text).has_value();
}

QString FromCp1253(const QByteArray& bytes) {
    const Converter& cd = FromDevice();
    if (!cd) {
        return QString(bytes.size(), QChar(QChar::ReplacementCharacter));
    }
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    // One byte gives one UTF-16 unit, so the output is sized once; a byte the code
    // page leaves unassigned stops iconv, becomes U+FFFD and the rest goes on.
    QString text(bytes.size(), Qt::Uninitialized);
    QByteArray in = bytes;
    char* src = in.data();
    size_t srcLeft = static_cast<size_t>(in.size());
    char* dst = reinterpret_cast<char*>(text.data());
    size_t dstLeft = static_cast<size_t>(text.size()) * sizeof(char16_t);
    while (srcLeft > 0) {
        if (iconv(cd.get(), &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) {
            break;
        }
        const char16_t replacement = QChar::ReplacementCharacter;
        std::memcpy(dst, &replacement, sizeof replacement);
        dst += sizeof replacement;
        dstLeft -= sizeof replacement;
        ++src;
        --srcLeft;
        iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
    }
    text.truncate(text.size() - static_cast<qsizetype>(dstLeft / sizeof(char16_t)));
    return text;
}

} // namespace zarvo
