// String expressions of a MsgBox call (literals, Chr and ChrW, VB's named
// strings, joins) and the string variables that statements before the call
// assign, as long copied texts are built up: the part of the reader that turns
// source text back into the text a field shows.

#include "MsgboxCallReader.h"

namespace codegen::callreader {

bool MsgboxCallReader::ReadAssignment(const Token& name) {
    const std::size_t afterEquals = m_lex.Position();
    const std::u16string key = LowerName(Source(name));
    // `v = v & ...` appends to the value in place, so that a text built up
    // over many statements is read in linear time.
    std::u16string value;
    Advance();
    // `a = s`: the text is shared, not copied.
    if (m_tok.kind == Kind::Word && !SameName(Source(m_tok), key) && EndsStatement(m_lex.Peek())) {
        if (auto found = m_variables.find(LowerName(Source(m_tok))); found != m_variables.end()) {
            // Sharing takes no more room: no limit to check.
            const std::shared_ptr<std::u16string> shared = found->second;
            m_tooLong.erase(key);
            Store(key, shared);
            Advance();
            m_lex.Rewind(m_tok.begin);
            return true;
        }
    }
    std::size_t ownLength = std::u16string::npos;
    if (m_tok.kind == Kind::Word && SameName(Source(m_tok), key)) {
        if (auto found = m_variables.find(key); found != m_variables.end()) {
            value = Take(key);
            ownLength = value.size();
            Advance();
            if (!IsPunct(m_tok, u"&") && !IsPunct(m_tok, u"+")) {
                Store(key, std::move(value));
                if (!EndsStatement(m_tok)) return Reject(afterEquals, key);
                m_lex.Rewind(m_tok.begin);  // `v = v` keeps the value
                return true;
            }
            Advance();
        }
    }
    m_self = {key, ownLength};
    bool read = ReadString(value) && EndsStatement(m_tok);
    m_self = {};
    // Every variable's text is kept until the call: together they stay within
    // the limit too, however many copies of one text the code makes.
    const auto old = m_variables.find(key);
    const std::size_t others =
        m_stored - (old != m_variables.end() && old->second.use_count() == 1 ? old->second->size()
                                                                             : 0);
    if (read && others + value.size() > m_limit) read = FailTooLong(name.begin, name.end);
    if (!read) return Reject(afterEquals, key);
    m_tooLong.erase(key);
    Store(key, std::move(value));
    m_lex.Rewind(m_tok.begin);
    return true;
}

bool MsgboxCallReader::Reject(std::size_t afterEquals, const std::u16string& key) {
    Forget(key);
    // A text that grew too long is remembered, so that a call using it says
    // where; any other failure only means the variable holds no known text.
    if (m_grewTooLong) {
        m_tooLong[key] = {m_error, m_errorAt, m_errorEnd};
    } else {
        m_tooLong.erase(key);
    }
    m_error = {};
    m_grewTooLong = false;
    m_lex.Rewind(afterEquals);
    return false;
}

void MsgboxCallReader::Store(const std::u16string& key, std::u16string value) {
    Store(key, std::make_shared<std::u16string>(std::move(value)));
}

// m_stored counts each text once, however many variables share it.
void MsgboxCallReader::Store(const std::u16string& key, std::shared_ptr<std::u16string> value) {
    Forget(key);
    if (value.use_count() == 1) m_stored += value->size();
    m_variables.emplace(key, std::move(value));
}

std::u16string MsgboxCallReader::Take(const std::u16string& key) {
    std::u16string value;
    if (auto found = m_variables.find(key); found != m_variables.end()) {
        // A text shared with another variable is copied; one of its own is moved.
        if (found->second.use_count() == 1) {
            value = std::move(*found->second);
            m_stored -= value.size();
        } else {
            m_copied += found->second->size();
            value = *found->second;
        }
        m_variables.erase(found);
    }
    return value;
}

bool MsgboxCallReader::Copied(std::size_t n, const Token& t) {
    m_copied += n;
    if (m_copied <= kCopiesPerLimit * m_limit) return true;
    FailAt(t, u" (the code copies its texts too often to read)");
    m_grewTooLong = true;
    return false;
}

void MsgboxCallReader::Forget(const std::u16string& key) {
    if (auto found = m_variables.find(key); found != m_variables.end()) {
        if (found->second.use_count() == 1) m_stored -= found->second->size();
        m_variables.erase(found);
    }
}

bool MsgboxCallReader::TooLong(const std::u16string& value, std::size_t more, const Token& t) {
    return value.size() + more > m_limit && !FailTooLong(t.begin, t.end);
}

bool MsgboxCallReader::FailTooLong(std::size_t begin, std::size_t end) {
    std::u16string why = u" (the text grows past ";
    why += DecimalText(m_limit);
    why += u" characters)";
    Fail(begin, end, why);
    m_grewTooLong = true;
    return false;
}

bool MsgboxCallReader::ReadString(std::u16string& value) {
    return ReadJoined([&] { return ReadStringItem(value); },
                      [&] { return IsPunct(m_tok, u"&") || IsPunct(m_tok, u"+"); });
}

bool MsgboxCallReader::ReadStringItem(std::u16string& value) {
    if (m_tok.kind == Kind::String) {
        const std::u16string_view source = Source(m_tok);
        if (TooLong(value, source.size() - 2, m_tok)) return false;
        for (std::size_t i = 1; i + 1 < source.size(); ++i) {
            value += source[i];
            if (source[i] == kQuote) ++i;
        }
        Advance();
        return true;
    }
    if (m_tok.kind == Kind::OpenString) return FailAt(m_tok, u" (a string with no closing quote)");
    if (m_tok.kind != Kind::Word) return FailAt(m_tok, u"");
    const std::u16string_view word = Source(m_tok);
    struct Named {
        std::u16string_view lower;
        std::u16string_view value;
    };
    static constexpr std::array<Named, 6> kNamedStrings = {{{u"vbcr", u"\r"},
                                                            {u"vblf", u"\n"},
                                                            {u"vbcrlf", u"\r\n"},
                                                            {u"vbnewline", u"\r\n"},
                                                            {u"vbtab", u"\t"},
                                                            {u"vbnullstring", u""}}};
    for (const Named& n : kNamedStrings) {
        if (SameName(word, n.lower)) {
            if (TooLong(value, n.value.size(), m_tok)) return false;
            value += n.value;
            Advance();
            return true;
        }
    }
    // A string variable assigned before the call (while it is being
    // assigned, its old value is the start of `value`).
    if (!m_self.first.empty() && SameName(word, m_self.first) &&
        m_self.second != std::u16string::npos) {
        if (TooLong(value, m_self.second, m_tok)) return false;
        value.append(value, 0, m_self.second);
        Advance();
        return true;
    }
    const std::u16string key = LowerName(word);
    if (!m_tooLong.empty()) {
        if (auto grew = m_tooLong.find(key); grew != m_tooLong.end()) {
            m_error = grew->second.error;
            m_errorAt = grew->second.begin;
            m_errorEnd = grew->second.end;
            m_grewTooLong = true;
            return false;
        }
    }
    if (auto found = m_variables.find(key); found != m_variables.end()) {
        if (TooLong(value, found->second->size(), m_tok)) return false;
        if (!Copied(found->second->size(), m_tok)) return false;
        value += *found->second;
        Advance();
        return true;
    }
    const bool chr = SameName(word, u"chr") || SameName(word, u"chr$");
    const bool chrw = SameName(word, u"chrw") || SameName(word, u"chrw$");
    if (!chr && !chrw) return FailAt(m_tok, u"");
    Advance();
    if (!IsPunct(m_tok, u"(")) return FailAt(m_tok, u"");
    Advance();
    if (m_tok.kind != Kind::Number || !(m_tok.wellFormed || m_tok.past32Bits))
        return FailAt(m_tok, u"");
    // ChrW is the character itself, and so is LibreOffice Basic's Chr (past 255
    // VB's Chr fails when the code runs). Chr of 128 to 255 is the code page's
    // character in VB, which the text cannot say.
    if (m_tok.past32Bits || m_tok.value > 0xFFFFu)
        return FailAt(m_tok,
                      chr ? u" (Chr of a code above 65535)" : u" (ChrW of a code above 65535)");
    if (chr && m_tok.value > 127u && m_tok.value < 256u)
        return FailAt(m_tok, u" (Chr of 128 to 255, which depends on the code page)");
    if (TooLong(value, 1, m_tok)) return false;
    value += static_cast<char16_t>(m_tok.value);
    Advance();
    if (!IsPunct(m_tok, u")")) return FailAt(m_tok, u"");
    Advance();
    return true;
}

}  // namespace codegen::callreader
