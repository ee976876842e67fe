// A JSON text written in one pass, for the glTF document: objects, arrays,
// names, numbers and strings, with the commas put in where they belong.
// Nothing is indented; the text is written once and read by programs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvex::gltf {

class JsonText {
  public:
    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next member of the current object.
    void key(std::string_view name);

    // A double as the shortest text that reads back as the same value; a
    // whole number as its digits.
    void number(double value);
    void integer(std::int64_t value);
    void integer(std::size_t value);  // a count, an offset or an index
    void string(std::string_view text);
    void array(std::initializer_list<double> values);
    void doubles(std::span<const double> values);
    // Floats of the binary chunk: the same values, as doubles hold them.
    void floats(std::span<const float> values);

    // A member with its value, in one call.
    template <typename Value>
    void member(std::string_view name, const Value& value) {
        key(name);
        put(value);
    }

    const std::string& text() const { return text_; }
    // Room for a text of that many bytes, so that it never moves as it
    // grows; and the text itself, which leaves this one empty.
    void reserve(std::size_t bytes) { text_.reserve(bytes); }
    std::string take() { return std::move(text_); }

  private:
    void put(double value) { number(value); }
    void put(int value) { integer(std::int64_t{value}); }
    void put(std::int64_t value) { integer(value); }
    void put(std::size_t value) { integer(value); }
    void put(std::string_view text) { string(text); }
    void put(const char* text) { string(text); }
    void put(const std::string& text) { string(text); }

    // Before a value or a name: the comma that separates it from the one
    // before, unless it is the first of its object or array or follows
    // its name.
    void separate();

    std::string text_;
    std::vector<bool> empty_;  // per open object or array: nothing in it yet
    bool afterKey_ = false;
};

}  // namespace torvex::gltf
