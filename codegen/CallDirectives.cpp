// Conditional compilation before the call: #If, #ElseIf, #Else and #End If
// with the constants of #Const. Code the compiler leaves out is passed over,
// as if it were not there; code whose fate hangs on a constant the text does
// not set (the project's, or Win64, VBA7 and the like, which the compiler sets)
// is read, but a call inside it is refused: the reader cannot tell whether it
// is compiled.

#include <vector>

#include "MsgboxCallReader.h"

namespace codegen::callreader {

namespace {

// The expression of a directive, evaluated without recursion (any depth of
// parentheses): operands and operators onto two stacks, by precedence.
class ConstantExpression {
public:
    // Another operand; nothing for one whose value is not known.
    void Operand(std::optional<std::int64_t> value) {
        m_values.push_back(value);
        m_expectOperand = false;
    }

    // An operator by its name (lower case), or "(" and ")". False when it
    // cannot stand there.
    bool Operator(std::u16string_view op) {
        if (op == u"(") {
            if (!m_expectOperand) return false;
            m_ops.push_back(u"(");
            return true;
        }
        if (op == u")") {
            if (m_expectOperand) return false;
            while (!m_ops.empty() && m_ops.back() != u"(") {
                if (!Apply()) return false;
            }
            if (m_ops.empty()) return false;
            m_ops.pop_back();
            return true;
        }
        const bool unary = m_expectOperand;
        if (unary && op != u"not" && op != u"-") return false;
        const std::u16string name = unary && op == u"-" ? u"neg" : std::u16string(op);
        if (Precedence(name) == 0) return false;
        // Unary operators wait for their operand; the others apply what binds as tightly.
        while (!unary && !m_ops.empty() && m_ops.back() != u"(" &&
               Precedence(m_ops.back()) >= Precedence(name)) {
            if (!Apply()) return false;
        }
        m_ops.push_back(name);
        m_expectOperand = true;
        return true;
    }

    // The value, once every token is in; nothing when it is not known or the
    // expression is malformed.
    std::optional<std::int64_t> Value() {
        if (m_expectOperand) return std::nullopt;
        while (!m_ops.empty()) {
            if (m_ops.back() == u"(" || !Apply()) return std::nullopt;
        }
        if (m_values.size() != 1) return std::nullopt;
        return m_values.back();
    }

private:
    static int Precedence(std::u16string_view op) {
        if (op == u"neg") return 8;
        if (op == u"*") return 7;
        if (op == u"+" || op == u"-") return 6;
        if (op == u"=" || op == u"<>" || op == u"<" || op == u">" || op == u"<=" || op == u">=")
            return 5;
        if (op == u"not") return 4;
        if (op == u"and") return 3;
        if (op == u"or") return 2;
        if (op == u"xor") return 1;
        return 0;
    }

    bool Apply() {
        const std::u16string op = m_ops.back();
        m_ops.pop_back();
        const bool unary = op == u"neg" || op == u"not";
        if (m_values.size() < (unary ? 1u : 2u)) return false;
        const std::optional<std::int64_t> right = m_values.back();
        m_values.pop_back();
        std::optional<std::int64_t> left;
        if (!unary) {
            left = m_values.back();
            m_values.pop_back();
        }
        if (!right || (!unary && !left)) {
            m_values.push_back(std::nullopt);
            return true;
        }
        const std::int64_t r = *right;
        const std::int64_t l = left.value_or(0);
        // VB's comparisons give True, -1.
        const auto truth = [](bool b) { return b ? std::int64_t{-1} : std::int64_t{0}; };
        std::int64_t v = 0;
        constexpr std::int64_t kBound = std::int64_t{1} << 40;  // no overflow from 32-bit values
        if (op == u"neg") v = -r;
        else if (op == u"not") v = ~r;
        else if (op == u"*") v = l * r;
        else if (op == u"+") v = l + r;
        else if (op == u"-") v = l - r;
        else if (op == u"=") v = truth(l == r);
        else if (op == u"<>") v = truth(l != r);
        else if (op == u"<") v = truth(l < r);
        else if (op == u">") v = truth(l > r);
        else if (op == u"<=") v = truth(l <= r);
        else if (op == u">=") v = truth(l >= r);
        else if (op == u"and") v = l & r;
        else if (op == u"or") v = l | r;
        else v = l ^ r;
        if (v > kBound || v < -kBound) {
            m_values.push_back(std::nullopt);
            return true;
        }
        m_values.push_back(v);
        return true;
    }

    std::vector<std::optional<std::int64_t>> m_values;
    std::vector<std::u16string> m_ops;
    bool m_expectOperand = true;
};

}  // namespace

std::optional<std::int64_t> MsgboxCallReader::DirectiveValue(VbLexer& lex, bool ending) {
    ConstantExpression expression;
    for (;;) {
        const Token t = lex.Next();
        const std::u16string_view source = lex.Text().substr(t.begin, t.end - t.begin);
        if (t.kind == Kind::End) return ending ? std::nullopt : expression.Value();
        if (t.kind == Kind::Word && SameName(source, u"then")) {
            if (!ending || lex.Next().kind != Kind::End) return std::nullopt;
            return expression.Value();
        }
        if (t.kind == Kind::Number) {
            if (!t.wellFormed) return std::nullopt;
            expression.Operand(static_cast<std::int64_t>(t.value));
        } else if (t.kind == Kind::Word && SameName(source, u"true")) {
            expression.Operand(-1);
        } else if (t.kind == Kind::Word && SameName(source, u"false")) {
            expression.Operand(0);
        } else if (t.kind == Kind::Word &&
                   (SameName(source, u"not") || SameName(source, u"and") ||
                    SameName(source, u"or") || SameName(source, u"xor"))) {
            if (!expression.Operator(LowerName(source))) return std::nullopt;
        } else if (t.kind == Kind::Word) {
            // A constant of #Const; any other (the project's, the compiler's) is not known.
            const auto known = m_constants.find(LowerName(source));
            expression.Operand(known == m_constants.end() ? std::nullopt : known->second);
        } else if (t.kind == Kind::Punct || t.kind == Kind::Other) {
            std::u16string op(source);
            // "<>", "<=" and ">=" come as two tokens.
            if ((op == u"<" || op == u">") && lex.Position() < lex.Text().size()) {
                const char16_t next = lex.Text()[lex.Position()];
                if (next == u'=' || (op == u"<" && next == u'>')) {
                    op += next;
                    lex.Rewind(lex.Position() + 1);
                }
            }
            if (!expression.Operator(op)) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
}

bool MsgboxCallReader::Directive(const Token& hash) {
    const std::u16string_view text = m_lex.Text();
    const auto lineEnd = [&text](std::size_t at) {
        while (at < text.size() && !IsBreak(text[at])) ++at;
        return at;
    };
    const auto live = [this] {
        return m_branches.empty() || m_branches.back().live;
    };
    std::size_t at = hash.begin;
    for (;;) {
        const std::size_t end = lineEnd(at);
        // The directive's own words, after its "#".
        VbLexer line(text.substr(0, end));
        line.Rewind(at + 1);
        const Token word = line.Next();
        const std::u16string_view name =
            word.kind == Kind::Word ? text.substr(word.begin, word.end - word.begin) : u"";
        if (SameName(name, u"const")) {
            const Token constant = line.Next();
            const Token equals = line.Next();
            if (constant.kind != Kind::Word || !IsPunct(equals, u"="))
                return Fail(at, end, u" (a #Const the reader cannot read)");
            if (live()) {
                std::optional<std::int64_t> value = DirectiveValue(line, false);
                // Set in code that may not be compiled, its value is not known either.
                if (!m_uncertain.empty()) value.reset();
                m_constants[LowerName(text.substr(constant.begin, constant.end - constant.begin))] =
                    value;
            }
        } else if (SameName(name, u"if")) {
            Branch b;
            b.parentLive = live();
            b.live = false;
            if (b.parentLive) {
                const std::optional<std::int64_t> value = DirectiveValue(line, true);
                b.undecided = !value;
                b.live = !value || *value != 0;
                b.taken = value && *value != 0;
            }
            m_branches.push_back(b);
            if (b.undecided) m_uncertain.push_back({at, end});
        } else if (SameName(name, u"elseif") || SameName(name, u"else")) {
            if (m_branches.empty())
                return Fail(at, end, u" (no #If before it)");
            Branch& b = m_branches.back();
            if (b.parentLive && !b.undecided) {
                if (b.taken) {
                    b.live = false;
                } else if (SameName(name, u"else")) {
                    b.live = true;
                    b.taken = true;
                } else {
                    const std::optional<std::int64_t> value = DirectiveValue(line, true);
                    b.undecided = !value;
                    b.live = !value || *value != 0;
                    b.taken = value && *value != 0;
                    if (b.undecided) m_uncertain.push_back({at, end});
                }
            }
        } else if (SameName(name, u"end")) {
            const Token ifWord = line.Next();
            if (!IsWord(ifWord, u"if") || m_branches.empty())
                return Fail(at, end, u" (no #If before it)");
            if (m_branches.back().undecided) m_uncertain.pop_back();
            m_branches.pop_back();
        } else {
            return Fail(at, end, u" (a directive the reader does not know)");
        }
        if (live()) {
            m_lex.Rewind(end);
            return true;
        }
        // Left out: every line up to the next directive is passed over.
        std::size_t p = end;
        for (;;) {
            if (p >= text.size()) {
                m_lex.Rewind(p);
                return true;
            }
            p += (text[p] == kCr && p + 1 < text.size() && text[p + 1] == kLf) ? 2 : 1;
            while (p < text.size() && IsBlank(text[p])) ++p;
            if (p < text.size() && text[p] == u'#') break;
            p = lineEnd(p);
        }
        at = p;
    }
}

}  // namespace codegen::callreader
