// JsonWriter: the driver's JSON, written in the order the members are given
// (the protocol fixes that order, which QJsonObject would sort away). Commas
// are placed by the writer; strings are escaped as the protocol writes them.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>

namespace vesk::keys {

class JsonWriter {
public:
    explicit JsonWriter(std::string &out) : FOut(out) {}

    JsonWriter &BeginObject() { return Open('{'); }
    JsonWriter &EndObject() { return Close('}'); }
    JsonWriter &BeginArray() { return Open('['); }
    JsonWriter &EndArray() { return Close(']'); }
    // The next member's name; its value follows.
    JsonWriter &Key(std::string_view name);
    // UTF-8 text: a well-formed character is copied, a byte that is not part
    // of one becomes \ufffd; '"', '\' and control characters are escaped.
    JsonWriter &String(std::string_view utf8);
    JsonWriter &String(const QString &text);
    JsonWriter &Bool(bool value);

private:
    JsonWriter &Open(char bracket);
    JsonWriter &Close(char bracket);
    // A comma before every item of a list or object but its first.
    void Separate();

    std::string &FOut;
    std::uint64_t FHasItems = 0; // one bit per open level
    int FDepth = 0;
    bool FAfterKey = false;
};

// {"error":MESSAGE}
std::string ErrorJson(std::string_view message);

} // namespace vesk::keys
