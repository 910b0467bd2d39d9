/*
 * Finds names that two or more files of one target each keep to themselves, working from their
 * text. lex() turns a file into tokens with line numbers and sets macros aside. Scanner then walks
 * the tokens once, gathering a statement up to its ';' or '{' and keeping a stack of open scopes,
 * so that function and class bodies are passed over. open_brace() decides what a '{' starts, while
 * declaration(), class_head() and enum_token() record names through add(). batch_name_clashes()
 * groups the results by target, name and path, and reports a name that has at least two paths.
 */
#include "lib/batch_names.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace tool {
namespace {

// A Literal carries a fixed text instead of its contents. The line is where the token starts, also
// for a raw string that spans several lines.
struct Token {
    enum Kind { Ident, Punct, Literal } kind;
    std::string text;
    int line;
};

struct Lexed {
    std::vector<Token> tokens;
    std::vector<LocalName> macros; // #define'd and not #undef'd afterwards
};

// The cast matters: a byte above 127 can be a negative char, and std::isalpha is undefined for
// negative values other than EOF.
bool ident_start(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Splits C++ text into identifiers, punctuation and literals (strings, characters and numbers as
// one token each), dropping comments and preprocessor lines; a #define is kept aside.
Lexed lex(std::string_view s)
{
    Lexed out;
    // #undef blanks the entry in out.macros instead of erasing it, because erasing would shift the
    // positions stored here. The blank entries go in one sweep at the end.
    std::map<std::string, size_t> defined; // macro name -> index in out.macros
    size_t i = 0;
    int line = 1;
    // Blanks and comments leave this flag as it is, so a '#' that follows them on a fresh line
    // still starts a directive, while one after a token does not.
    bool line_start = true;
    const size_t n = s.size();
    while (i < n) {
        char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
            line_start = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n')
                ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(s[i] == '*' && s[i + 1] == '/')) {
                if (s[i] == '\n')
                    ++line;
                ++i;
            }
            // Steps over the closing pair. When the comment runs to the end of the text, i + 2
            // would pass the end and min stops it at n.
            i = std::min(n, i + 2);
            continue;
        }
        if (c == '#' && line_start) {
            // One logical line, with its continuations.
            std::string text;
            // A continued directive is reported at its first line while the line count moves on.
            // The newline that ends it is left for the main loop, which counts it and sets
            // line_start again.
            const int at = line;
            ++i;
            while (i < n && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < n && s[i + 1] == '\n') {
                    ++line;
                    i += 2;
                    continue;
                }
                text += s[i++];
            }
            size_t p = 0;
            auto skip_space = [&] {
                while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p])))
                    ++p;
            };
            auto word = [&] {
                size_t b = p;
                while (p < text.size() && ident_char(text[p]))
                    ++p;
                return text.substr(b, p - b);
            };
            skip_space();
            const std::string directive = word();
            skip_space();
            const std::string name = word();
            if (directive == "define" && !name.empty()) {
                defined[name] = out.macros.size();
                out.macros.push_back({ name, at, "macro" });
            } else if (directive == "undef" && defined.count(name)) {
                out.macros[defined[name]].name.clear();
                defined.erase(name);
            }
            continue;
        }
        line_start = false;
        const int at = line;
        if (ident_start(c)) {
            size_t b = i;
            while (i < n && ident_char(s[i]))
                ++i;
            std::string word(s.substr(b, i - b));
            // A raw string: R"delim( ... )delim", with or without an encoding prefix.
            if (i < n && s[i] == '"' && !word.empty() && word.back() == 'R'
                && (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR")) {
                // For R"x(a)x" the delimiter is the text between the quote and '(', here x, so the
                // search is for )x" from the '(' on. An unclosed string takes the rest of the
                // text; one without any '(' ends the scan with the tokens read so far.
                size_t open = s.find('(', i);
                if (open == std::string_view::npos)
                    break;
                std::string close = ")" + std::string(s.substr(i + 1, open - i - 1)) + "\"";
                size_t end = s.find(close, open);
                end = end == std::string_view::npos ? n : end + close.size();
                // The main loop does not see the newlines inside the raw string, so they are added
                // here; without this, later names would be reported too high up in the file.
                line += int(std::count(s.begin() + i, s.begin() + end, '\n'));
                i = end;
                out.tokens.push_back({ Token::Literal, "\"\"", at });
                continue;
            }
            if (i < n && (s[i] == '"' || s[i] == '\'') && (word == "u8" || word == "u" || word == "U" || word == "L"))
                continue; // the prefix of a string or character literal: the literal follows
            out.tokens.push_back({ Token::Ident, std::move(word), at });
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            while (i < n) {
                char d = s[i];
                // A sign belongs to the number just after an exponent letter: 1e-5 is one token,
                // while 1-5 is three. The number starts with a digit or a dot, so s[i - 1] exists
                // once a sign is met.
                if ((d == '+' || d == '-') && (s[i - 1] == 'e' || s[i - 1] == 'E' || s[i - 1] == 'p' || s[i - 1] == 'P')) {
                    ++i;
                    continue;
                }
                // The digit separator has to be accepted, or the quote in 1'000 would open a
                // character literal and swallow the code after it.
                if (!(ident_char(d) || d == '.' || d == '\''))
                    break;
                ++i;
            }
            out.tokens.push_back({ Token::Literal, "0", at });
            continue;
        }
        if (c == '"' || c == '\'') {
            ++i;
            while (i < n && s[i] != c) {
                if (s[i] == '\\')
                    ++i;
                else if (s[i] == '\n')
                    break; // an unterminated literal: keep the line count right
                ++i;
            }
            ++i;
            // With the contents dropped, a brace, semicolon or keyword between quotes cannot steer
            // Scanner.
            out.tokens.push_back({ Token::Literal, "\"\"", at });
            continue;
        }
        // Kept as one token so that a single ':' keeps its own meaning. Split in two, std::string
        // s would stop declarator() right after std.
        if (c == ':' && i + 1 < n && s[i + 1] == ':') {
            out.tokens.push_back({ Token::Punct, "::", at });
            i += 2;
            continue;
        }
        // One character per token: '>>' closes two template levels, and '->' arrives as '-' and
        // '>', which the depth counters have to tolerate.
        out.tokens.push_back({ Token::Punct, std::string(1, c), at });
        ++i;
    }
    std::erase_if(out.macros, [](const LocalName& m) { return m.name.empty(); });
    return out;
}

// No literal matches, whatever its text, so code that looks for one has to test the kind itself,
// as open_brace() does for extern "C".
bool is(const Token& t, std::string_view text) { return t.text == text && t.kind != Token::Literal; }

bool is_class_key(const Token& t)
{
    return t.kind == Token::Ident && (t.text == "class" || t.text == "struct" || t.text == "union" || t.text == "enum");
}

using Tokens = std::vector<Token>;

// Index past the bracket that closes the one at `i` (open/close of one kind, nested).
size_t past_group(const Tokens& t, size_t i, std::string_view open, std::string_view close)
{
    // Expects t[i] to be the opening bracket. For the five tokens of [[nodiscard]] from index 0
    // the depth goes 1, 2, 1, 0 and the result is 5. Without a closing match the result is
    // t.size(), which ends the caller's loop.
    int depth = 0;
    for (; i < t.size(); ++i) {
        if (is(t[i], open))
            ++depth;
        else if (is(t[i], close) && --depth == 0)
            return i + 1;
    }
    return t.size();
}

// Drops the template heads, attributes and specifiers in front of a declaration that say nothing
// about its name.
Tokens strip_prefix(const Tokens& t)
{
    // Matches are dropped wherever they stand, not just in front: struct alignas(16) Foo becomes
    // struct Foo, and class_head() relies on the name coming right after the key.
    Tokens out;
    size_t i = 0;
    while (i < t.size()) {
        if (is(t[i], "template") && i + 1 < t.size() && is(t[i + 1], "<")) {
            i = past_group(t, i + 1, "<", ">");
            continue;
        }
        if (is(t[i], "[") && i + 1 < t.size() && is(t[i + 1], "[")) {
            i = past_group(t, i, "[", "]");
            continue;
        }
        if ((is(t[i], "__attribute__") || is(t[i], "alignas")) && i + 1 < t.size() && is(t[i + 1], "(")) {
            i = past_group(t, i + 1, "(", ")");
            continue;
        }
        out.push_back(t[i++]);
    }
    return out;
}

// An empty name tells declaration() that there is nothing to record. The function flag means that
// a '(' followed the name.
struct Decl {
    std::string name;
    int line { 0 };
    bool function { false };
};

// The name a function or variable declaration declares; empty when it is qualified (a member or
// a name declared elsewhere), an operator, or not found.
Decl declarator(const Tokens& t, bool& is_const)
{
    // Walks to the first token that can follow a declared name and takes the identifier before it.
    // In static std::map<int, Foo> cache = the comma lies inside the angle brackets and is
    // ignored, '=' stops the walk, and cache is the name.
    int angle = 0;
    is_const = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        // The '(' of decltype(x) would otherwise stop the walk and make decltype the name. The - 1
        // makes up for the loop's own ++i.
        if (k.kind == Token::Ident && (k.text == "decltype" || k.text == "noexcept" || k.text == "sizeof")
            && i + 1 < t.size() && is(t[i + 1], "(")) {
            i = past_group(t, i + 1, "(", ")") - 1;
            continue;
        }
        if (is(k, "operator"))
            return {};
        if (is(k, "<")) {
            ++angle;
            continue;
        }
        if (is(k, ">")) {
            angle = std::max(0, angle - 1);
            continue;
        }
        if (angle > 0)
            continue;
        // What counts is whether the variable itself is const, not what it points to: const char*
        // p ends false because '*' resets the flag, const char* const p ends true.
        if (is(k, "constexpr") || is(k, "const"))
            is_const = true;
        else if (is(k, "*") || is(k, "&"))
            is_const = false;
        const bool stop = is(k, "(") || is(k, "=") || is(k, "{") || is(k, "[") || is(k, ":") || is(k, ",") || is(k, ";");
        if (!stop)
            continue;
        if (i == 0 || t[i - 1].kind != Token::Ident)
            return {};
        if (i >= 2 && is(t[i - 2], "::"))
            return {};
        return { t[i - 1].text, t[i - 1].line, is(k, "(") };
    }
    // No stop token: the declaration ended with the statement.
    if (!t.empty() && t.back().kind == Token::Ident && !(t.size() >= 2 && is(t[t.size() - 2], "::")))
        return { t.back().text, t.back().line, false };
    return {};
}

bool has_word(const Tokens& t, std::string_view word)
{
    return std::any_of(t.begin(), t.end(), [&](const Token& k) { return is(k, word); });
}

bool top_level_has(const Tokens& t, std::string_view what)
{
    // The match is tried before the depth changes, so an opening bracket can itself be found: '('
    // is at the top level in int f(int) but not in std::function<void(int)> g. The floor of 0
    // absorbs the '>' of a trailing return type's '->', which would otherwise leave the depth
    // negative and hide what follows.
    int depth = 0;
    for (const Token& k : t) {
        if (depth == 0 && is(k, what))
            return true;
        if (is(k, "(") || is(k, "[") || is(k, "<"))
            ++depth;
        else if (is(k, ")") || is(k, "]") || is(k, ">"))
            depth = std::max(0, depth - 1);
    }
    return false;
}

// Holds a reference to the tokens, so they must outlive it. run() moves the names out, so a
// scanner serves for one run.
class Scanner {
public:
    explicit Scanner(const Tokens& tokens) : m_t(tokens) { }

    std::vector<LocalName> run()
    {
        for (m_i = 0; m_i < m_t.size(); ++m_i)
            step(m_t[m_i]);
        return std::move(m_names);
    }

private:
    // Transparent is an extern "C" block: its statements are read like those of a namespace, but
    // it adds nothing to qualified names. Other is a body, block or initializer whose braces alone
    // matter.
    enum class Kind { Namespace, Transparent, Class, Enum, Other };
    struct Scope {
        explicit Scope(Kind k, std::string n = {}, bool after = false)
            : kind(k), name(std::move(n)), after_body(after) { }
        Kind kind;
        std::string name;      // a namespace's name ("" for an anonymous one)
        bool local { false };  // an enum whose values are file-local names
        bool after_body { false }; // on closing: the statement goes on to its ';' (an initializer)
        // Starts true because the first value has no comma before it.
        bool expect_value { true };
        int depth { 0 };
        Tokens resume; // a member initializer's braces: the statement to go on with after them
    };

    bool in_anonymous() const
    {
        // The whole stack is searched, so a named namespace inside an anonymous one is file-local
        // too.
        return std::any_of(m_scopes.begin(), m_scopes.end(),
                           [](const Scope& s) { return s.kind == Kind::Namespace && s.name.empty(); });
    }

    std::string qualified(const std::string& name) const
    {
        // Anonymous namespaces add nothing to the result. A helper read() in an anonymous
        // namespace inside qxv becomes qxv::read, which clashes with another file's qxv::read but
        // not with a read() in some other namespace.
        std::string q;
        for (const Scope& s : m_scopes)
            if (s.kind == Kind::Namespace && !s.name.empty())
                q += s.name + "::";
        return q + name;
    }

    void add(const std::string& name, int line, const char* what)
    {
        if (!name.empty())
            m_names.push_back({ qualified(name), line, what });
    }

    bool at_namespace_level() const
    {
        return m_scopes.empty() || m_scopes.back().kind == Kind::Namespace || m_scopes.back().kind == Kind::Transparent;
    }

    void step(const Token& k)
    {
        // Below namespace level braces are tracked just to find the matching end. An enum takes
        // its own path because its values may have to be recorded.
        if (!at_namespace_level()) {
            Scope& top = m_scopes.back();
            if (top.kind == Kind::Enum) {
                enum_token(top, k);
                return;
            }
            if (is(k, "{")) {
                m_scopes.push_back(Scope(Kind::Other));
            } else if (is(k, "}")) {
                close();
            }
            return;
        }
        if (is(k, ";")) {
            // With m_continued set, the declaration was already handled at its opening brace, so
            // the rest up to ';' is dropped.
            if (!m_continued)
                declaration(m_stmt, false);
            m_stmt.clear();
            m_continued = false;
            return;
        }
        // This '}' ends a namespace or an extern "C" block, since bodies are handled above. One
        // with no open scope is ignored.
        if (is(k, "}")) {
            m_stmt.clear();
            m_continued = false;
            if (!m_scopes.empty())
                m_scopes.pop_back();
            return;
        }
        if (is(k, "{")) {
            open_brace();
            return;
        }
        m_stmt.push_back(k);
    }

    void close()
    {
        // Both values are taken before pop_back() destroys the scope that holds them.
        const bool rest_of_statement = m_scopes.back().after_body;
        Tokens resume = std::move(m_scopes.back().resume);
        m_scopes.pop_back();
        if (!resume.empty()) {
            m_stmt = std::move(resume);
            // Marks the member's braces as finished. In Foo() : a{1} { the second '{' then follows
            // '}' instead of the identifier a, and open_brace() takes it for the body.
            m_stmt.push_back(Token { Token::Punct, "}", 0 });
            return;
        }
        // A function body ends its statement without a ';', so the state is reset here. After an
        // initializer it stays set until the ';' arrives.
        if (at_namespace_level() && !rest_of_statement) {
            m_stmt.clear();
            m_continued = false;
        }
    }

    void enum_token(Scope& e, const Token& k)
    {
        // Brackets nest inside a value: in A = f(1, 2), B the comma at depth 1 is skipped, and the
        // one at depth 0 announces B.
        if (is(k, "(") || is(k, "{") || is(k, "[")) {
            ++e.depth;
        } else if (is(k, ")") || is(k, "]") || (is(k, "}") && e.depth > 0)) {
            --e.depth;
        } else if (is(k, "}")) {
            close();
        } else if (e.depth == 0 && is(k, ",")) {
            e.expect_value = true;
        } else if (e.depth == 0 && e.expect_value && k.kind == Token::Ident) {
            // Further identifiers up to the next comma belong to the value's expression, like X
            // and Y in A = X | Y.
            e.expect_value = false;
            if (e.local) {
                // The values of an unscoped enum are names of the scope around it.
                Scope self = e;
                // The reference e is dead from here on. The copy was made after expect_value was
                // cleared, so pushing it back restores the same state.
                m_scopes.pop_back();
                add(k.text, k.line, "enumerator");
                m_scopes.push_back(self);
            }
        }
    }

    // A constructor's member initializer list: ") :" at the top level of the statement.
    static bool in_initializer_list(const Tokens& t)
    {
        for (size_t i = 0; i + 1 < t.size(); ++i)
            if (is(t[i], ")") && is(t[i + 1], ":"))
                return true;
        return false;
    }

    void open_brace()
    {
        // A name or '>' before the brace means a member or base initialized with braces, as in :
        // a{1}, so the statement is parked in resume. After ')' or '}' the brace opens the
        // constructor's body.
        if (!m_continued && !m_stmt.empty() && in_initializer_list(m_stmt)
            && (m_stmt.back().kind == Token::Ident || is(m_stmt.back(), ">"))) {
            Scope s(Kind::Other);
            s.resume = std::move(m_stmt);
            m_stmt.clear();
            m_scopes.push_back(std::move(s));
            return;
        }
        if (!m_continued && m_stmt.empty()) {
            m_scopes.push_back(Scope(Kind::Other)); // a block of its own
            return;
        }
        const Tokens t = strip_prefix(m_stmt);
        const bool continued = m_continued;
        m_stmt.clear();
        m_continued = false;
        // Reached by the second brace of int a { 1 }, b { 2 }; for example. The "_" put into
        // m_stmt is not recorded, because step() skips declaration() while m_continued is set.
        if (continued) {
            // A brace inside an initializer whose name is already known.
            m_scopes.push_back(Scope(Kind::Other, "", true));
            m_stmt = { Token { Token::Ident, "_", 0 } };
            m_continued = true;
            return;
        }
        size_t ns = 0;
        if (!t.empty() && is(t[0], "inline"))
            ns = 1;
        if (ns < t.size() && is(t[ns], "namespace")) {
            // namespace a::b { opens two scopes; their closing is one brace, so they are kept as one.
            std::string name;
            for (size_t i = ns + 1; i < t.size(); ++i)
                if (t[i].kind == Token::Ident && !is(t[i], "inline"))
                    name += (name.empty() ? "" : "::") + t[i].text;
            m_scopes.push_back(Scope(Kind::Namespace, name));
            return;
        }
        if (t.size() == 2 && is(t[0], "extern") && t[1].kind == Token::Literal) {
            m_scopes.push_back(Scope(Kind::Transparent));
            return;
        }
        // Without the two checks, struct S s = { and struct S f() { would both be read as
        // definitions of S.
        if (!t.empty() && is_class_key(t[0]) && !top_level_has(t, "=") && !top_level_has(t, "(")) {
            class_head(t);
            return;
        }
        // A function's body, or a braced initializer.
        const bool initializer = top_level_has(t, "=") || !top_level_has(t, "(");
        // A default argument's '=' sits inside parentheses and does not count, so void f(int a =
        // 3) { opens a body, while int x { 1 } has no '(' and opens an initializer.
        declaration(t, true);
        m_scopes.push_back(Scope(Kind::Other, "", initializer));
        if (initializer) {
            m_stmt = { Token { Token::Ident, "_", 0 } };
            m_continued = true;
        }
    }

    void class_head(const Tokens& t)
    {
        const bool is_enum = is(t[0], "enum");
        size_t i = 1;
        bool scoped = false;
        if (is_enum && i < t.size() && (is(t[i], "class") || is(t[i], "struct"))) {
            scoped = true;
            ++i;
        }
        std::string name;
        int line = 0;
        bool qualified_name = false;
        if (i < t.size() && t[i].kind == Token::Ident && !is(t[i], "final")) {
            name = t[i].text;
            line = t[i].line;
            // A name such as Outer::Inner belongs to a type declared elsewhere, so it is not
            // recorded as the file's own.
            qualified_name = i + 1 < t.size() && is(t[i + 1], "::");
        }
        // Inside an anonymous namespace every type is the file's own; outside it, a type defined
        // in a .cpp file is too (a header would be the place for one that two files share).
        if (!qualified_name)
            add(name, line, "type");
        Scope s(is_enum ? Kind::Enum : Kind::Class);
        // The values of a scoped enum are reached through its name and cannot clash by themselves.
        s.local = is_enum && !scoped && in_anonymous();
        // After the closing brace the statement may go on with declarators (struct { } x;).
        s.after_body = true;
        m_scopes.push_back(s);
        m_stmt.clear();
        m_continued = false;
    }

    // A declaration at namespace level; `body` when it ended with an opening brace.
    void declaration(const Tokens& raw, bool body)
    {
        // open_brace() has already stripped a statement that ended in a brace.
        const Tokens t = body ? raw : strip_prefix(raw);
        if (t.empty())
            return;
        const Token& first = t[0];
        if (is(first, "using")) {
            // Just the alias form declares a type here; using namespace x and using a::b record
            // nothing.
            if (t.size() >= 3 && t[1].kind == Token::Ident && is(t[2], "=") && !is(t[1], "namespace"))
                add(t[1].text, t[1].line, "type");
            return;
        }
        if (is(first, "typedef")) {
            // In typedef void (*Fn)(int) the name follows '(' and '*'. Without that pattern the
            // last identifier is the name, as in typedef unsigned int u.
            for (size_t i = 0; i + 1 < t.size(); ++i)
                if (is(t[i], "(") && is(t[i + 1], "*") && i + 2 < t.size() && t[i + 2].kind == Token::Ident) {
                    add(t[i + 2].text, t[i + 2].line, "type");
                    return;
                }
            if (t.back().kind == Token::Ident)
                add(t.back().text, t.back().line, "type");
            return;
        }
        if (is(first, "static_assert") || is(first, "friend") || is(first, "namespace") || is(first, "extern")
            || is(first, "asm"))
            return;
        if (is_class_key(first) && !body) {
            // A forward declaration (struct Foo;) declares no new thing; a variable of an
            // elaborated type (struct stat st;) is a variable.
            if (t.size() <= 2 || (t.size() == 3 && (is(t[1], "class") || is(t[1], "struct"))))
                return;
        }
        bool is_const = false;
        Decl d = declarator(t, is_const);
        if (d.name.empty())
            return;
        const bool anonymous = in_anonymous();
        const bool is_static = top_level_has(t, "static");
        const bool is_inline = has_word(t, "inline");
        bool local = anonymous || is_static;
        // The const of const Foo f() belongs to the return type, hence the function test. An
        // inline constant has external linkage, so it is not internal to the file.
        if (!local && !d.function && is_const && !is_inline)
            local = true; // a namespace-scope constant is internal to its file
        if (local)
            add(d.name, d.line, d.function ? "function" : "variable");
    }

    const Tokens& m_t;
    size_t m_i { 0 };
    // Empty at file level, which at_namespace_level() treats like a namespace.
    std::vector<Scope> m_scopes;
    // The tokens of the namespace-level statement being read, without its final ';' or '{'.
    Tokens m_stmt;
    bool m_continued { false };
    std::vector<LocalName> m_names;
};

} // namespace

std::vector<LocalName> file_local_names(std::string_view text)
{
    // Has to be a named variable, since Scanner refers to its tokens. Macros are appended after
    // the scanned names and stay unqualified, because the preprocessor knows no namespaces.
    Lexed lexed = lex(text);
    std::vector<LocalName> names = Scanner(lexed.tokens).run();
    names.insert(names.end(), lexed.macros.begin(), lexed.macros.end());
    return names;
}

std::vector<std::string> batch_name_clashes(const std::vector<BatchFile>& files)
{
    // target -> name -> the places in each file that define it (a file's own overloads count once)
    std::map<std::string, std::map<std::string, std::map<std::string, LocalName>>> seen;
    // emplace() keeps the first place for a path, so a static prototype and its definition count
    // as one file, reported at the prototype's line.
    for (const BatchFile& f : files)
        for (const LocalName& n : file_local_names(f.text))
            seen[f.target][n.name].emplace(f.path, n);
    std::vector<std::string> out;
    // The maps are ordered, so messages come out sorted by target, then name, then path, whatever
    // the order of the input.
    for (const auto& [target, names] : seen)
        for (const auto& [name, where] : names) {
            if (where.size() < 2)
                continue;
            std::string msg = target + ": " + name + " is file-local in " + std::to_string(where.size())
                + " files that can share a batch:";
            for (const auto& [path, n] : where)
                msg += "\n  " + path + ":" + std::to_string(n.line) + " (" + n.what + ")";
            out.push_back(std::move(msg));
        }
    return out;
}

} // namespace tool
