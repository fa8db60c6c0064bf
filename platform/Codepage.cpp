#include "platform/Codepage.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

// One conversion descriptor per direction and thread (iconv descriptors are not thread-safe).
class Converter {
public:
    Converter(const char* to, const char* from)
    {
        m_cd = iconv_open(to, from);
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts, replacing what cannot be read or written by `replacement` (bytes in the target
    // encoding) and skipping `skipOnBad` input bytes at a time.
    std::string Convert(const std::string& in, const std::string& replacement) const
    {
        std::string out;
        out.reserve(in.size() * 2 + 8);
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buf[4096];
        while (srcLeft > 0) {
            char* dst = buf;
            size_t dstLeft = sizeof buf;
            size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buf, dst - buf);
            if (r == static_cast<size_t>(-1)) {
                if (errno == E2BIG)
                    continue;
                // EILSEQ or EINVAL: an invalid or unconvertible character (or a cut one at the end).
                out += replacement;
                size_t skip = SequenceLength(src, srcLeft);
                src += skip;
                srcLeft -= skip;
                iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        iconv(m_cd, nullptr, nullptr, &dst, &dstLeft);
        out.append(buf, dst - buf);
        return out;
    }

    void SetInputIsUtf8(bool v) { m_inputUtf8 = v; }
    void SetInputIsUtf16(bool v) { m_inputUtf16 = v; }

private:
    // How many input bytes make up the character that could not be converted.
    size_t SequenceLength(const char* p, size_t left) const
    {
        const unsigned char lead = static_cast<unsigned char>(*p);
        size_t n = 1;
        if (m_inputUtf16) {
            n = 2;
        } else if (m_inputUtf8) {
            size_t expected = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 && lead < 0xF0 ? 3 : lead >= 0xC0 && lead < 0xE0 ? 2 : 1;
            while (n < expected && n < left && (static_cast<unsigned char>(p[n]) & 0xC0) == 0x80)
                ++n;
        } else if (lead >= 0x81 && lead <= 0xFE && left >= 2) {
            n = 2;  // a double-byte character of code page 936
        }
        return n < left ? n : left;
    }

    iconv_t m_cd;
    bool m_inputUtf8 = false;
    bool m_inputUtf16 = false;
};

// The converters are kept per thread (an iconv descriptor is not shared between threads). This file
// is also linked into the calculation service, a library loaded at run time. Its thread-locals are
// placed in the static TLS area (initial-exec) rather than in TLS blocks allocated on the heap at the
// first access from each thread: the leak checker of the sanitizer builds can only guess the bounds
// of such a block and, for some heap addresses, guesses wrongly and crashes when the process exits.
Converter& ToCp936()
{
    [[gnu::tls_model("initial-exec")]] thread_local Converter c("CP936", "UTF-8");
    c.SetInputIsUtf8(true);
    return c;
}

Converter& FromCp936()
{
    [[gnu::tls_model("initial-exec")]] thread_local Converter c("UTF-8", "CP936");
    return c;
}

Converter& FromUtf16()
{
    [[gnu::tls_model("initial-exec")]] thread_local Converter c("UTF-8", "UTF-16LE");
    c.SetInputIsUtf16(true);
    return c;
}

Converter& ToUtf16()
{
    [[gnu::tls_model("initial-exec")]] thread_local Converter c("UTF-16LE", "UTF-8");
    c.SetInputIsUtf8(true);
    return c;
}

bool IsAscii(const std::string& s)
{
    for (unsigned char ch : s)
        if (ch >= 0x80)
            return false;
    return true;
}

}  // namespace

std::string Utf8ToCp936(const std::string& utf8)
{
    if (IsAscii(utf8))
        return utf8;
    return ToCp936().Convert(utf8, "?");
}

std::string Cp936ToUtf8(const std::string& cp936)
{
    if (IsAscii(cp936))
        return cp936;
    return FromCp936().Convert(cp936, "\xEF\xBF\xBD");
}

std::string Utf16ToUtf8(const std::u16string& utf16)
{
    std::string bytes;
    bytes.reserve(utf16.size() * 2);
    for (char16_t u : utf16) {
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    return FromUtf16().Convert(bytes, "\xEF\xBF\xBD");
}

std::u16string Utf8ToUtf16(const std::string& utf8)
{
    std::string bytes = ToUtf16().Convert(utf8, std::string("\xFD\xFF", 2));
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        out += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
    return out;
}

size_t Cp936Length(const std::string& utf8)
{
    if (IsAscii(utf8))
        return utf8.size();
    return Utf8ToCp936(utf8).size();
}

std::string Cp936Prefix(const std::string& utf8, size_t maxBytes)
{
    size_t used = 0;
    size_t i = 0;
    while (i < utf8.size()) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (i + n > utf8.size())
            n = utf8.size() - i;
        size_t w = n == 1 ? 1 : Cp936Length(utf8.substr(i, n));
        if (used + w > maxBytes)
            break;
        used += w;
        i += n;
    }
    return utf8.substr(0, i);
}
