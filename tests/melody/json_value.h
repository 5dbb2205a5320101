// A small JSON reader for the tests: what a command printed, read back into
// values, so that a test checks the structure and not the text's form.
#pragma once

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orolune::testing {

// Every field exists for every kind; only the one matching kind carries meaning, and a default
// value is Null.
struct JsonValue {
    enum class Kind { Null, Boolean, Number, Text, List, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> list;
    // Members are kept sorted by name; a repeated name keeps its last value.
    std::map<std::string, JsonValue> object;

    // Checks no kind: a value that is not an object has an empty map, so this gives false.
    bool has(const std::string& name) const { return object.count(name) > 0; }
    // The member called `name`; throws when there is none, so that a test fails.
    const JsonValue& operator[](const std::string& name) const {
        const auto found = object.find(name);
        if (kind != Kind::Object || found == object.end())
            throw std::runtime_error("no member " + name);
        return found->second;
    }
    // Out-of-range indexes throw std::out_of_range from vector::at.
    const JsonValue& operator[](std::size_t i) const { return list.at(i); }
};

// A recursive-descent reader whose only state is at_, a byte offset that only moves forward
// through text_.
class JsonReader {
public:
    // The one value of `text`, with nothing but white space after it; throws
    // std::runtime_error on anything that is not JSON.
    static JsonValue read(const std::string& text) {
        JsonReader reader(text);
        JsonValue value = reader.value();
        reader.skipSpace();
        if (reader.at_ != text.size())
            reader.fail("text after the value");
        return value;
    }

private:
    explicit JsonReader(const std::string& text) : text_(text) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("not JSON at " + std::to_string(at_) + ": " + what);
    }
    void skipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_])))
            ++at_;
    }
    // White space is skipped first, so punctuation may follow spaces; nothing is consumed on a
    // mismatch.
    bool take(char c) {
        skipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c))
            fail(std::string("expected ") + c);
    }
    // Skips no white space; value() has already done so before calling.
    bool word(const char* w) {
        const std::string expected(w);
        if (text_.compare(at_, expected.size(), expected) != 0)
            return false;
        at_ += expected.size();
        return true;
    }
    std::string string() {
        expect('"');
        std::string out;
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (static_cast<unsigned char>(c) < 0x20)
                fail("control character in a string");
            if (c == '\\') {
                if (at_ >= text_.size())
                    fail("string cut short");
                c = text_[at_++];
                if (c == 'u') {
                    if (at_ + 4 > text_.size())
                        fail("escape cut short");
                    c = static_cast<char>(std::strtol(text_.substr(at_, 4).c_str(), nullptr, 16));
                    at_ += 4;
                } else if (c == 'n') {
                    c = '\n';
                } else if (c == 't') {
                    c = '\t';
                } else if (c != '"' && c != '\\' && c != '/') {
                    fail("unknown escape");
                }
            }
            out += c;
        }
        expect('"');
        return out;
    }
    JsonValue value() {
        skipSpace();
        JsonValue v;
        if (at_ >= text_.size())
            fail("no value");
        const char c = text_[at_];
        if (c == '{') {
            v.kind = JsonValue::Kind::Object;
            ++at_;
            // take skips space, so "{ }" and "[ ]" also read as empty.
            if (take('}'))
                return v;
            do {
                skipSpace();
                const std::string name = string();
                expect(':');
                v.object[name] = value();
            } while (take(','));
            expect('}');
        } else if (c == '[') {
            v.kind = JsonValue::Kind::List;
            ++at_;
            if (take(']'))
                return v;
            do
                v.list.push_back(value());
            while (take(','));
            expect(']');
        } else if (c == '"') {
            v.kind = JsonValue::Kind::Text;
            v.text = string();
        } else if (word("null")) {
        } else if (word("true") || word("false")) {
            v.kind = JsonValue::Kind::Boolean;
            // The last two bytes taken tell "true" (ending "ue") from "false" (ending "se").
            v.boolean = text_[at_ - 1] == 'e' && text_[at_ - 2] == 'u';
        } else {
            char* end = nullptr;
            v.kind = JsonValue::Kind::Number;
            // Any other first character is tried as a number; strtod accepts more forms than JSON
            // does, and taking nothing is refused.
            v.number = std::strtod(text_.c_str() + at_, &end);
            if (end == text_.c_str() + at_)
                fail("not a value");
            at_ = static_cast<std::size_t>(end - text_.c_str());
        }
        return v;
    }

    // Held by reference: the text must outlive the reader, which read() ensures by using the
    // reader only within its call.
    const std::string& text_;
    std::size_t at_ = 0;
};

}  // namespace orolune::testing
