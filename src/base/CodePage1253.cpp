#include "base/CodePage1253.h"

#include <iconv.h>

#include <cerrno>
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
    thread_local const Converter cd = Open("UTF-16LE", "CP1253");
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
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const std::optional<QByteArray> unit = Convert(cd, QByteArray(1, byte), 4);
        if (unit && unit->size() == 2) {
            text.append(QChar(static_cast<char16_t>(static_cast<unsigned char>(unit->at(0)) |
                                                    static_cast<unsigned char>(unit->at(1)) << 8)));
        } else {
            text.append(QChar(QChar::ReplacementCharacter));
        }
    }
    return text;
}

} // namespace zarvo
