/*
 * Turns a JSON animator description into an immutable ControllerDef, checking it on the way. The
 * text overload of ParseController parses the JSON and hands it to the document overload, which
 * runs a fresh Parser that fills its `def` from top to bottom. Parameters are read before layers,
 * and a layer's states before its transitions, because later parts name earlier ones and are
 * stored as indices. The small readers above Parser throw through Fail at the first problem.
 * ParseController catches that and returns null with the message, so no half-built controller gets
 * out.
 */
#include "engine/anim/Controller.h"

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <set>
#include <stdexcept>

namespace eng::anim {

using Json = nlohmann::ordered_json;

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// here when a type is added. A value outside the enum ends at "?".
const char* EnumName(ParamType t) {
    switch (t) {
        case ParamType::Float:
            return "float";
        case ParamType::Int:
            return "int";
        case ParamType::Bool:
            return "bool";
        case ParamType::Trigger:
            return "trigger";
    }
    return "?";
}

// Linear scan, first match wins. The parser relies on -1 in two ways: Parameter needs it to accept
// a new name, and Param treats it as an unknown one.
int ControllerDef::FindParameter(std::string_view n) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

// Gives -1 when nothing matches, and the lowest index if two layers share a name.
int ControllerDef::FindLayer(std::string_view n) const {
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == n) return static_cast<int>(i);
    return -1;
}

namespace {

// Carries a finished message out of any depth of the parse. As a std::runtime_error it is caught
// together with the JSON library's own exceptions.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being [[noreturn]], it can end a branch that would otherwise have to return a value, as in
// Layer's `find`. An empty `where` stands for the top level and drops the prefix: "layers[0]" with
// "x" gives "layers[0]: x", an empty place just "x".
[[noreturn]] void Fail(const std::string& where, const std::string& why) {
    throw ParseError(where.empty() ? why : where + ": " + why);
}

// Run on an object before its fields are read, so a misspelt optional field is an error and does
// not silently become a default. It also guarantees the later reads that `j` is an object.
void Keys(const Json& j, const std::string& where, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) Fail(where, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed)
            ok = ok || it.key() == a;
        if (!ok) Fail(where, fmt::format("unknown field '{}'", it.key()));
    }
}

// An empty text is refused even for an optional field, so an empty result can only mean that the
// field is absent.
std::string Text(const Json& j, const char* key, const std::string& where, bool required = true) {
    // The contains test has to come first: operator[] on a const Json is undefined for a missing
    // key. Number, Flag and List keep the same order.
    if (!j.contains(key)) {
        if (required) Fail(where, fmt::format("missing '{}'", key));
        return {};
    }
    if (!j[key].is_string() || j[key].get<std::string>().empty())
        Fail(where, fmt::format("'{}' must be a non-empty text", key));
    return j[key].get<std::string>();
}

// The fallback covers an absent field only; a null or a text in its place fails. Whole numbers are
// accepted too, so 2 reads as 2.0f.
float Number(const Json& j, const char* key, const std::string& where, float fallback) {
    if (!j.contains(key)) return fallback;
    // JSON text cannot hold NaN, but a document built in code can. A NaN would slip through later
    // range checks, since `x < 0.0f` is false for it.
    if (!j[key].is_number() || !std::isfinite(j[key].get<double>()))
        Fail(where, fmt::format("'{}' must be a finite number", key));
    return j[key].get<float>();
}

// Takes real JSON booleans only; 0, 1 and "true" are refused, not converted.
bool Flag(const Json& j, const char* key, const std::string& where, bool fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) Fail(where, fmt::format("'{}' must be true or false", key));
    return j[key].get<bool>();
}

// Returns a reference into `j`, so the document must outlive its use. There is no fallback: an
// absent key fails, which is why callers test contains first where the list is optional.
const Json& List(const Json& j, const char* key, const std::string& where) {
    static_assert(true);
    if (!j.contains(key) || !j[key].is_array())
        Fail(where, fmt::format("'{}' must be a list", key));
    return j[key];
}

// One instance parses one document: `def` is only added to, so a second Parse would append to the
// first result. After an exception `def` is partly filled and must be dropped, which happens when
// the Parser goes out of scope.
class Parser {
  public:
    ControllerDef def;

    void Parse(const Json& doc) {
        Keys(doc, "", {"clipSources", "parameters", "layers"});
        if (doc.contains("clipSources"))
            for (const Json& s : List(doc, "clipSources", "")) {
                if (!s.is_string()) Fail("clipSources", "entries must be texts");
                def.clipSources.push_back(s.get<std::string>());
            }
        if (doc.contains("parameters")) {
            const Json& ps = List(doc, "parameters", "");
            for (std::size_t i = 0; i < ps.size(); ++i)
                Parameter(ps[i], fmt::format("parameters[{}]", i));
        }
        // Calling List without a contains test makes 'layers' mandatory. An empty list would still
        // pass it, hence the next check.
        const Json& ls = List(doc, "layers", "");
        if (ls.empty()) Fail("layers", "a controller needs at least one layer");
        for (std::size_t i = 0; i < ls.size(); ++i)
            Layer(ls[i], fmt::format("layers[{}]", i));
    }

  private:
    void Parameter(const Json& j, const std::string& where) {
        Keys(j, where, {"name", "type", "default"});
        ParamDef p;
        p.name = Text(j, "name", where);
        // The parameter being read is not in `def` yet, so a hit is an earlier one with the same
        // name. Unique names keep the lookups in Param unambiguous.
        if (def.FindParameter(p.name) >= 0)
            Fail(where, fmt::format("parameter '{}' declared twice", p.name));
        const std::string type = Text(j, "type", where);
        if (type == "float")
            p.type = ParamType::Float;
        else if (type == "int")
            p.type = ParamType::Int;
        else if (type == "bool")
            p.type = ParamType::Bool;
        else if (type == "trigger")
            p.type = ParamType::Trigger;
        else
            Fail(where, fmt::format("type '{}' is not float, int, bool or trigger", type));
        if (j.contains("default")) {
            const Json& d = j["default"];
            if (p.type == ParamType::Bool || p.type == ParamType::Trigger) {
                if (!d.is_boolean()) Fail(where, "'default' of a bool must be true or false");
                p.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
            } else {
                // Every type keeps its default in the same float field. Ints are rounded to the
                // nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
                p.defaultValue = Number(j, "default", where, 0.0f);
                if (p.type == ParamType::Int) p.defaultValue = std::round(p.defaultValue);
            }
        }
        def.parameters.push_back(std::move(p));
    }

    // Resolves the name stored under `key` to an index into def.parameters. Blend axes and speed
    // multipliers pass floatOnly; conditions pass false and accept any type.
    int Param(const Json& j, const char* key, const std::string& where, bool floatOnly) {
        const std::string n = Text(j, key, where);
        const int i = def.FindParameter(n);
        if (i < 0) Fail(where, fmt::format("unknown parameter '{}'", n));
        if (floatOnly && def.parameters[i].type != ParamType::Float)
            Fail(where, fmt::format("parameter '{}' must be a float", n));
        return i;
    }

    // The layer is built in a local and appended to `def` only after all its checks have passed.
    void Layer(const Json& j, const std::string& where) {
        Keys(j, where, {"name", "weight", "mask", "defaultState", "states", "transitions"});
        LayerDef l;
        l.name = Text(j, "name", where);
        l.weight = Number(j, "weight", where, def.layers.empty() ? 1.0f : 1.0f);
        if (j.contains("mask"))
            for (const Json& m : List(j, "mask", where)) {
                if (!m.is_string()) Fail(where, "mask entries must be joint names");
                l.mask.push_back(m.get<std::string>());
            }
        const Json& ss = List(j, "states", where);
        if (ss.empty()) Fail(where, "a layer needs at least one state");
        // `l` holds just the states parsed so far, and State compares the new name against those.
        // List order is kept, so a state's position is its index.
        for (std::size_t i = 0; i < ss.size(); ++i)
            l.states.push_back(State(ss[i], l, fmt::format("{}.states[{}]", where, i)));
        // Searches this layer's states only, so a transition cannot reach into another layer. It
        // captures `l` by reference and must run after the states are filled in. `at` is the place
        // blamed when the name is unknown.
        auto find = [&](const std::string& n, const std::string& at) {
            for (std::size_t i = 0; i < l.states.size(); ++i)
                if (l.states[i].name == n) return static_cast<int>(i);
            Fail(at, fmt::format("no state named '{}' in layer '{}'", n, l.name));
        };
        // Index 0, the fallback, exists because an empty state list was refused above.
        l.defaultState =
            j.contains("defaultState") ? find(Text(j, "defaultState", where), where) : 0;
        if (j.contains("transitions")) {
            const Json& ts = List(j, "transitions", where);
            for (std::size_t i = 0; i < ts.size(); ++i) {
                const std::string at = fmt::format("{}.transitions[{}]", where, i);
                l.transitions.push_back(Transition(ts[i], at, find));
            }
        }
        // Runs once all transitions are in, since a ring can span several of them.
        CheckInstantCycles(l, where);
        def.layers.push_back(std::move(l));
    }

    // An empty state and a plain clip state both keep BlendType::Clip; only the number of motions,
    // none or one, tells them apart.
    StateDef State(const Json& j, const LayerDef& l, const std::string& where) {
        Keys(j, where, {"name", "clip", "blendTree", "speed", "speedParameter", "loop", "events"});
        StateDef s;
        s.name = Text(j, "name", where);
        for (const StateDef& o : l.states)
            if (o.name == s.name) Fail(where, fmt::format("state '{}' declared twice", s.name));
        if (j.contains("clip") && j.contains("blendTree"))
            Fail(where, "a state has a 'clip' or a 'blendTree', not both");
        if (!j.contains("clip") && !j.contains("blendTree")) {
            // An empty state: its layer shows the layers below it.
        } else if (j.contains("clip")) {
            s.motions.push_back({Text(j, "clip", where), {}, 1.0f});
        } else {
            const Json& b = j["blendTree"];
            const std::string bw = where + ".blendTree";
            Keys(b, bw, {"type", "parameter", "parameters", "children"});
            const std::string type = Text(b, "type", bw);
            if (type == "1d") {
                s.blend = BlendType::Tree1D;
                s.parameterX = Param(b, "parameter", bw, true);
            } else if (type == "2d") {
                s.blend = BlendType::Tree2D;
                const Json& ps = List(b, "parameters", bw);
                if (ps.size() != 2) Fail(bw, "a 2d tree needs two 'parameters'");
                // Param reads by key, so each array element is wrapped in a one-field object to
                // get the same name and type checks as the 1D axis.
                Json px = {{"p", ps[0]}}, py = {{"p", ps[1]}};
                s.parameterX = Param(px, "p", bw, true);
                s.parameterY = Param(py, "p", bw, true);
            } else {
                Fail(bw, fmt::format("type '{}' is not 1d or 2d", type));
            }
            const Json& cs = List(b, "children", bw);
            if (cs.empty()) Fail(bw, "a blend tree needs children");
            for (std::size_t i = 0; i < cs.size(); ++i) {
                const std::string cw = fmt::format("{}.children[{}]", bw, i);
                Keys(cs[i], cw, {"clip", "threshold", "position", "speed"});
                MotionDef m;
                m.clip = Text(cs[i], "clip", cw);
                m.speed = Number(cs[i], "speed", cw, 1.0f);
                if (s.blend == BlendType::Tree1D) {
                    // Number would turn a missing threshold into 0, so its presence is tested
                    // first.
                    if (!cs[i].contains("threshold")) Fail(cw, "missing 'threshold'");
                    m.position.x = Number(cs[i], "threshold", cw, 0.0f);
                    // Strict order keeps the children sorted and the gap between neighbours above
                    // zero. Thresholds 0, 0.5, 0.5 fail at the third child.
                    if (!s.motions.empty() && m.position.x <= s.motions.back().position.x)
                        Fail(cw, "thresholds must increase");
                } else {
                    // 2D points may come in any order and are not compared with each other.
                    const Json& p = List(cs[i], "position", cw);
                    if (p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                        Fail(cw, "'position' must be two numbers");
                    m.position = {p[0].get<float>(), p[1].get<float>()};
                }
                s.motions.push_back(std::move(m));
            }
        }
        s.speed = Number(j, "speed", where, 1.0f);
        if (j.contains("speedParameter"))
            s.speedParameter = Param(j, "speedParameter", where, true);
        s.loop = Flag(j, "loop", where, true);
        if (j.contains("events")) {
            const Json& es = List(j, "events", where);
            for (std::size_t i = 0; i < es.size(); ++i) {
                const std::string ew = fmt::format("{}.events[{}]", where, i);
                Keys(es[i], ew, {"normalizedTime", "function", "string", "int", "float"});
                StateEventDef e;
                e.normalizedTime = Number(es[i], "normalizedTime", ew, 0.0f);
                e.event.function = Text(es[i], "function", ew);
                // The first key present, in the order string, int, float, decides the argument's
                // type. With none of them the argument keeps its default.
                if (es[i].contains("string"))
                    e.event.argument = Text(es[i], "string", ew);
                else if (es[i].contains("int"))
                    e.event.argument = int(Number(es[i], "int", ew, 0));
                else if (es[i].contains("float"))
                    e.event.argument = Number(es[i], "float", ew, 0);
                s.events.push_back(std::move(e));
            }
        }
        return s;
    }

    // A template because `find` is a lambda, whose type cannot be named.
    template <class Find>
    TransitionDef Transition(const Json& j, const std::string& where, Find& find) {
        Keys(j, where,
             {"from", "to", "conditions", "exitTime", "duration", "offset", "interruptible",
              "toSelf"});
        TransitionDef t;
        const std::string from = Text(j, "from", where);
        // "any" is tested before the states are searched and becomes -1, a value `find` never
        // returns, so the two cannot be confused.
        t.from = from == "any" ? -1 : find(from, where);
        t.to = find(Text(j, "to", where), where);
        // Left unset when absent, because 0 is a real exit time. The any-state check below and
        // CheckInstantCycles both ask whether it is set, not what it is.
        if (j.contains("exitTime")) {
            t.exitTime = Number(j, "exitTime", where, 0.0f);
            if (*t.exitTime < 0.0f) Fail(where, "'exitTime' must not be negative");
        }
        t.duration = Number(j, "duration", where, 0.0f);
        t.offset = Number(j, "offset", where, 0.0f);
        if (t.duration < 0.0f || t.offset < 0.0f)
            Fail(where, "'duration' and 'offset' must not be negative");
        t.interruptible = Flag(j, "interruptible", where, false);
        t.toSelf = Flag(j, "toSelf", where, false);
        if (j.contains("conditions")) {
            const Json& cs = List(j, "conditions", where);
            for (std::size_t i = 0; i < cs.size(); ++i) {
                const std::string cw = fmt::format("{}.conditions[{}]", where, i);
                Keys(cs[i], cw, {"parameter", "op", "value"});
                ConditionDef c;
                c.parameter = Param(cs[i], "parameter", cw, false);
                const ParamType type = def.parameters[c.parameter].type;
                const std::string op = cs[i].contains("op") ? Text(cs[i], "op", cw) : "";
                // A trigger condition adds nothing to the ConditionDef defaults, so it stays IsSet
                // with value 0.
                if (type == ParamType::Trigger) {
                    if (!op.empty() || cs[i].contains("value"))
                        Fail(cw, "a trigger condition has no 'op' or 'value'");
                } else if (type == ParamType::Bool) {
                    if (!op.empty() && op != "==") Fail(cw, "a bool condition compares with '=='");
                    c.op = CondOp::Equal;
                    // A bool condition with no 'value' means "is true", and `"value": false`
                    // compares with 0. This matches the 0 and 1 that Parameter stores for bools.
                    c.value = 1.0f;
                    if (cs[i].contains("value")) {
                        if (!cs[i]["value"].is_boolean())
                            Fail(cw, "'value' of a bool is true or false");
                        c.value = cs[i]["value"].get<bool>() ? 1.0f : 0.0f;
                    }
                } else {
                    // A missing 'op' arrives here as an empty text and ends in the last branch, so
                    // numeric conditions must name their operator.
                    if (op == ">")
                        c.op = CondOp::Greater;
                    else if (op == "<")
                        c.op = CondOp::Less;
                    else if (op == ">=")
                        c.op = CondOp::GreaterEqual;
                    else if (op == "<=")
                        c.op = CondOp::LessEqual;
                    else if (op == "==")
                        c.op = CondOp::Equal;
                    else if (op == "!=")
                        c.op = CondOp::NotEqual;
                    else
                        Fail(cw, fmt::format("'op' '{}' is not one of > < >= <= == !=", op));
                    if (!cs[i].contains("value")) Fail(cw, "missing 'value'");
                    c.value = Number(cs[i], "value", cw, 0.0f);
                }
                t.conditions.push_back(c);
            }
        }
        // With nothing to hold it back, such a transition could fire from anywhere at any moment.
        // An exit time is accepted in place of a condition.
        if (t.from == -1 && t.conditions.empty() && !t.exitTime)
            Fail(where, "an any-state transition needs a condition");
        return t;
    }

    // A transition with no condition, no exit time and no duration is taken the moment its
    // source is entered; a ring of them would switch states every frame forever.
    static void CheckInstantCycles(const LayerDef& l, const std::string& where) {
        // Depth-first search over a graph that holds only the instant transitions. Meeting a state
        // that is still on the current path means a ring.
        const int n = static_cast<int>(l.states.size());
        std::vector<std::vector<int>> next(n);
        for (const TransitionDef& t : l.transitions) {
            // A single condition, an exit time or a duration above zero is enough to keep a
            // transition out of the graph.
            if (!t.conditions.empty() || t.exitTime || t.duration > 0.0f) continue;
            for (int s = 0; s < n; ++s)
                if (t.from == s || (t.from == -1 && (t.to != s || t.toSelf)))
                    next[s].push_back(t.to);
        }
        std::vector<int> mark(n, 0);  // 0 new, 1 on the path, 2 done
        std::vector<int> path;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(int)> visit = [&](int s) {
            mark[s] = 1;
            path.push_back(s);
            for (int t : next[s]) {
                // States ahead of `t` on the path merely lead to the ring and are left out of the
                // message. With path A, B, C and a transition from C to B, the text reads "B -> C
                // -> B"; a state leading to itself gives "A -> A".
                if (mark[t] == 1) {
                    std::string ring;
                    bool on = false;
                    for (int p : path) {
                        on = on || p == t;
                        if (on) ring += l.states[p].name + " -> ";
                    }
                    Fail(where, fmt::format("transitions {}{} form a cycle with no condition, exit "
                                            "time or duration",
                                            ring, l.states[t].name));
                }
                if (mark[t] == 0) visit(t);
            }
            path.pop_back();
            // All that can be reached from here has been searched without finding a ring, so later
            // visits skip this state.
            mark[s] = 2;
        };
        // Some states may not be reachable from the first, so the search starts again from each
        // one still unmarked.
        for (int s = 0; s < n; ++s)
            if (mark[s] == 0) visit(s);
    }
};

}  // namespace

// `error` is written only on failure; after a success it keeps its old content, so test the
// returned pointer. Exceptions derived from std::exception do not leave this function.
ControllerPtr ParseController(const Json& doc, std::string_view name, std::string& error) {
    try {
        Parser p;
        p.def.name = std::string(name);
        p.Parse(doc);
        return std::make_shared<const ControllerDef>(std::move(p.def));
    } catch (const std::exception& e) {
        error = fmt::format("controller '{}': {}", name, e.what());
        return nullptr;
    }
}

ControllerPtr ParseController(std::string_view text, std::string_view name, std::string& error) {
    // The `false` turns parse exceptions off: malformed text comes back as a discarded value. This
    // overload has no try block, so an exception here would reach the caller.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = fmt::format("controller '{}': not valid JSON", name);
        return nullptr;
    }
    return ParseController(doc, name, error);
}

}  // namespace eng::anim
