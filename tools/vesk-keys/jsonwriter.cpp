#include "jsonwriter.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>

namespace vesk::keys {

namespace {

// ASCII text, escaped.
void AppendAscii(std::string &out, char c)
{
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\n': out += "\\n"; break;
    default:
        if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += kHex[static_cast<unsigned char>(c) >> 4];
            out += kHex[c & 0xF];
        } else {
            out += c;
        }
    }
}

// The bytes of one character of the code point's UTF-8 form.
std::size_t Utf8Length(char32_t code)
{
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

// Text with bytes above 0x7F: Qt decodes it, a malformed byte becoming one
// U+FFFD. Walking the decoded characters beside the bytes tells a decoded
// character (its bytes copied) from a replaced byte (written \ufffd); a
// U+FFFD that the text itself holds is its three bytes EF BF BD.
void AppendDecoded(std::string &out, std::string_view text)
{
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    // A byte order mark is a character here, not a mark to drop.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString decoded = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    std::size_t at = 0;
    for (qsizetype i = 0; i < decoded.size() && at < text.size(); ++i) {
        char32_t code = decoded.at(i).unicode();
        if (decoded.at(i).isHighSurrogate() && i + 1 < decoded.size()) {
            code = QChar::surrogateToUcs4(decoded.at(i), decoded.at(i + 1));
            ++i;
        }
        if (code < 0x80) {
            AppendAscii(out, text[at++]);
        } else if (code == QChar::ReplacementCharacter && text.substr(at, kReplacement.size()) != kReplacement) {
            out += "\\ufffd";
            ++at;
        } else {
            const std::size_t length = Utf8Length(code);
            out.append(text.substr(at, length));
            at += length;
        }
    }
}

} // namespace

void JsonWriter::Separate()
{
    if (FAfterKey) {
        FAfterKey = false;
        return;
    }
    const std::uint64_t bit = std::uint64_t{1} << std::min(FDepth, 63);
    if (FHasItems & bit)
        FOut += ',';
    FHasItems |= bit;
}

JsonWriter &JsonWriter::Open(char bracket)
{
    Separate();
    FOut += bracket;
    ++FDepth;
    FHasItems &= ~(std::uint64_t{1} << std::min(FDepth, 63));
    return *this;
}

JsonWriter &JsonWriter::Close(char bracket)
{
    FOut += bracket;
    --FDepth;
    return *this;
}

JsonWriter &JsonWriter::Key(std::string_view name)
{
    String(name);
    FOut += ':';
    FAfterKey = true;
    return *this;
}

JsonWriter &JsonWriter::String(std::string_view utf8)
{
    Separate();
    FOut += '"';
    const bool ascii = std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        for (const char c : utf8)
            AppendAscii(FOut, c);
    } else {
        AppendDecoded(FOut, utf8);
    }
    FOut += '"';
    return *this;
}

JsonWriter &JsonWriter::String(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return String(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

JsonWriter &JsonWriter::Bool(bool value)
{
    Separate();
    FOut += value ? "true" : "false";
    return *this;
}

std::string ErrorJson(std::string_view message)
{
    std::string out;
    JsonWriter(out).BeginObject().Key("error").String(message).EndObject();
    return out;
}

} // namespace vesk::keys
