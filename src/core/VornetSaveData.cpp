/*
 * Turns a save record into JSON text and back. Both directions go through VisitFields, which hands
 * over a field together with its name, and the field's type selects the Value or Read overload
 * that handles it. A new field type therefore needs one of each. FromJson screens the raw text,
 * parses it and fills a fresh record, which it returns only if no field was refused; otherwise the
 * first failure is passed out through `error`.
 */
#include "src/core/VornetSaveData.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace vornet {
namespace {

// ---- writing ----

void PutHex4(std::string& out, unsigned v) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(v >> shift) & 0xF];
}

// Decodes one UTF-8 sequence at s[i]; malformed bytes give U+FFFD and advance by one.
unsigned NextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length. A stray continuation byte such as 0x80
    // matches no pattern and gets length 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask strips the length bits from the first byte: for length 3, 0x7F >> 3 is 0x0F, which
    // keeps the low four bits.
    unsigned cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        // Only one byte is skipped here, so the byte that broke the sequence is read again as a
        // possible start.
        if ((c >> 6) != 0x2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest code point allowed for a length; the bytes C0 80 decode to 0, below 0x80, and are
    // refused as overlong. The index has moved past the whole sequence by then, so a complete
    // sequence with a bad value gives a single U+FFFD.
    static constexpr unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    i += len;
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
    return cp;
}

// The output is pure ASCII: control characters, DEL and anything above 126 leave as escapes.
void PutString(std::string& out, std::string_view s) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned cp = NextCodePoint(s, i);
        if (cp == '"')
            out += "\\\"";
        else if (cp == '\\')
            out += "\\\\";
        else if (cp == '\n')
            out += "\\n";
        else if (cp == '\r')
            out += "\\r";
        else if (cp == '\t')
            out += "\\t";
        else if (cp == '\b')
            out += "\\b";
        else if (cp == '\f')
            out += "\\f";
        else if (cp >= 32 && cp <= 126)
            out += static_cast<char>(cp);
        else if (cp <= 0xFFFF)
            PutHex4(out, cp);
        else {
            // Code points above 0xFFFF need a surrogate pair. U+1F600 gives v = 0xF600, whose
            // upper bits make d83d and whose lower ten bits make de00.
            const unsigned v = cp - 0x10000;
            PutHex4(out, 0xD800 + (v >> 10));
            PutHex4(out, 0xDC00 + (v & 0x3FF));
        }
    }
    out += '"';
}

void PutDouble(std::string& out, double d) {
    // JSON has no form for infinity or NaN, and writing one would make the whole record
    // unreadable.
    if (!std::isfinite(d)) {
        eng::log::Warn("save record: a coordinate is not finite; written as 0");
        d = 0;
    }
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);  // shortest text that reads back
    std::string_view t(buf, static_cast<std::size_t>(end - buf));
    out += t;
    // Keeps whole numbers recognisable as floating point: 5 is written as 5.0, while 1e+20 already
    // has an exponent and stays as it is.
    if (t.find_first_of(".e") == std::string_view::npos) out += ".0";
}

// Builds the text for one object. `first` tracks commas between its keys only; arrays and nested
// objects place their own. Key names are written without escaping, so they must not hold quotes or
// backslashes.
struct Writer {
    std::string out;
    bool first = true;

    void Key(const char* name) {
        if (!first) out += ',';
        first = false;
        out += '"';
        out += name;
        out += "\":";
    }
    void Value(int v) {
        char buf[16];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, end);
    }
    void Value(bool v) { out += v ? "true" : "false"; }
    void Value(const VornetSaveData::Text& t) {
        if (t)
            PutString(out, *t);
        else
            out += "null";
    }
    void Value(const VornetSaveData::Place& p) {
        if (!p) {
            out += "null";
            return;
        }
        out += "{\"x\":";
        PutDouble(out, p->x);
        out += ",\"y\":";
        PutDouble(out, p->y);
        out += ",\"z\":";
        PutDouble(out, p->z);
        out += '}';
    }
    void Value(const VornetSaveData::Turn& q) {
        if (!q) {
            out += "null";
            return;
        }
        out += "{\"x\":";
        PutDouble(out, q->x);
        out += ",\"y\":";
        PutDouble(out, q->y);
        out += ",\"z\":";
        PutDouble(out, q->z);
        out += ",\"w\":";
        PutDouble(out, q->w);
        out += '}';
    }
    template <class T>
    void Value(const VornetSaveData::Entries<T>& a) {
        out += '[';
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (i) out += ',';
            Value(a[i]);
        }
        out += ']';
    }
    template <class T>
    void operator()(const char* name, const T& field) {
        Key(name);
        Value(field);
    }
};

// ---- reading ----

using Json = nlohmann::json;

// The record nests three levels deep; anything much deeper is not a record, and refusing it
// before parsing keeps a hostile text from costing stack or memory.
bool NestingWithin(std::string_view text, int limit) {
    // Counts only brackets outside strings, so a name full of braces does not add depth. Whether
    // the brackets match is left to the parser.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

struct Reader {
    std::string error;

    bool Fail(std::string_view where, std::string_view why) {
        // The first error is kept, so a later, more general message cannot replace the exact one.
        if (error.empty()) error = std::string(where) + ": " + std::string(why);
        return false;
    }
    bool Read(const Json& j, int& out, std::string_view where) {
        if (!j.is_number_integer()) return Fail(where, "expected an integer");
        // The parser stores non-negative integers as unsigned. They are tested in that type
        // because a huge one would turn negative as int64: 18446744073709551615 would pass as -1.
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                return Fail(where, "integer out of range");
            out = static_cast<int>(u);
            return true;
        }
        const auto v = j.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return Fail(where, "integer out of range");
        out = static_cast<int>(v);
        return true;
    }
    bool Read(const Json& j, bool& out, std::string_view where) {
        if (!j.is_boolean()) return Fail(where, "expected true or false");
        out = j.get<bool>();
        return true;
    }
    bool Read(const Json& j, VornetSaveData::Text& out, std::string_view where) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_string()) return Fail(where, "expected a text or null");
        out = j.get<std::string>();
        return true;
    }
    bool Number(const Json& obj, const char* key, double& out, std::string_view where) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;  // a missing component stays 0
        if (!it->is_number()) return Fail(where, std::string("expected a number for ") + key);
        out = it->get<double>();
        if (!std::isfinite(out)) return Fail(where, "number is not finite");
        return true;
    }
    bool Read(const Json& j, VornetSaveData::Place& out, std::string_view where) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_object()) return Fail(where, "expected a position or null");
        // Read into a local first, so a bad component leaves the caller's position untouched.
        Vector3Sim v;
        if (!Number(j, "x", v.x, where) || !Number(j, "y", v.y, where) ||
            !Number(j, "z", v.z, where))
            return false;
        out = v;
        return true;
    }
    bool Read(const Json& j, VornetSaveData::Turn& out, std::string_view where) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if (!j.is_object()) return Fail(where, "expected a rotation or null");
        // Length is not checked here; VariableMgr::PlacePlayer refuses a rotation near zero and
        // normalizes the rest for the player.
        QuaternionSim q;
        if (!Number(j, "x", q.x, where) || !Number(j, "y", q.y, where) ||
            !Number(j, "z", q.z, where) || !Number(j, "w", q.w, where))
            return false;
        out = q;
        return true;
    }
    template <class T>
    bool Read(const Json& j, VornetSaveData::Entries<T>& out, std::string_view where) {
        if (!j.is_array()) return Fail(where, "expected an array");
        // Shorter or longer arrays are read entry by entry; the rest keep their start values.
        const std::size_t n = std::min<std::size_t>(j.size(), out.size());
        for (std::size_t i = 0; i < n; ++i) {
            T value = out[i];
            // The index goes into the error, so a bad fourth entry is reported under the field's
            // name with [3]. Entries before it are already stored, which does no harm because
            // FromJson drops the whole record on failure.
            if (!Read(j[i], value, std::string(where) + "[" + std::to_string(i) + "]"))
                return false;
            out[i] = std::move(value);
        }
        return true;
    }
};

}  // namespace

std::string VornetSaveData::ToJson() const {
    Writer w;
    w.out.reserve(24 * 1024);
    w.out += '{';
    VisitFields(*this, w);
    w.out += '}';
    // The move is needed because a member of a local object is not moved out by a plain return;
    // the text would be copied.
    return std::move(w.out);
}

std::optional<VornetSaveData> VornetSaveData::FromJson(std::string_view text, std::string& error) {
    // The JSON reader takes a NUL byte for the end of the text, so a record with garbage
    // after one would read as sound.
    if (text.find('\0') != std::string_view::npos) {
        error = "the text holds a NUL byte";
        return std::nullopt;
    }
    if (!NestingWithin(text, 8)) {
        error = "the text is nested too deeply to be a save record";
        return std::nullopt;
    }
    // The last argument turns exceptions off, so bad text gives a discarded value that has to be
    // tested before use.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) {
        error = "the text is not JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        error = "the text is not a JSON object";
        return std::nullopt;
    }
    VornetSaveData r;
    Reader rd;
    bool ok = true;
    VisitFields(r, [&](const char* name, auto& field) {
        // VisitFields goes on after a failure, so the flag turns the remaining visits into no-ops.
        // Fields absent from the text keep their start values, and unknown keys are ignored.
        if (!ok) return;
        auto it = j.find(name);
        if (it != j.end()) ok = rd.Read(*it, field, name);
    });
    if (!ok) {
        error = rd.error;
        return std::nullopt;
    }
    return r;
}

}  // namespace vornet
