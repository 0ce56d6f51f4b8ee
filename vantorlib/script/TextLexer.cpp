#include "script/TextLexer.h"

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "core/VfsFile.h"
#include "script/KeywordRegistry.h"
#include "script/ScriptCharacters.h"

#include <algorithm>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
	enum ECharacterClass : unsigned char
	{
		CHARACTER_WORD = 0,
		CHARACTER_SPACE = 1,
		CHARACTER_DELIMITER = 2,
	};

	// What each byte does to a word: the word goes on, white space ends it, a delimiter ends it and is
	// read again as a token of its own.
	struct SCharacterClasses
	{
		unsigned char classes[256] = {};

		constexpr SCharacterClasses()
		{
			for (int c = 0; c < 256; ++c)
			{
				const char character = static_cast<char>(c);
				if (IsScriptSpace(character))
					classes[c] = CHARACTER_SPACE;
				else if (IsScriptDelimiter(character))
					classes[c] = CHARACTER_DELIMITER;
			}
		}
	};
	constexpr SCharacterClasses CLASSES;

	inline unsigned char ClassOf(char c)
	{
		return CLASSES.classes[static_cast<unsigned char>(c)];
	}

	// What a byte that starts a token starts: a word (TOKEN_NONE), the token of a punctuation mark, a
	// quoted text (TOKEN_QUOTE) or a comment (TOKEN_COMMENT).
	struct SStartTypes
	{
		unsigned char types[256] = {};

		constexpr SStartTypes()
		{
			types[static_cast<unsigned char>('=')] = TOKEN_EQUALS;
			types[static_cast<unsigned char>('{')] = TOKEN_OPEN_BRACE;
			types[static_cast<unsigned char>('}')] = TOKEN_CLOSE_BRACE;
			types[static_cast<unsigned char>('(')] = TOKEN_OPEN_PAREN;
			types[static_cast<unsigned char>(')')] = TOKEN_CLOSE_PAREN;
			types[static_cast<unsigned char>(',')] = TOKEN_COMMA;
			types[static_cast<unsigned char>('"')] = TOKEN_QUOTE;
			types[static_cast<unsigned char>('!')] = TOKEN_COMMENT;
			types[static_cast<unsigned char>('#')] = TOKEN_COMMENT;
			types[static_cast<unsigned char>(';')] = TOKEN_COMMENT;
		}
	};
	constexpr SStartTypes START_TYPES;

	inline int StartType(char c)
	{
		return START_TYPES.types[static_cast<unsigned char>(c)];
	}

	// The number of bits set in a 16-bit mask, by bytes: the baseline instruction set has no count of its own.
	struct SBitCounts
	{
		unsigned char counts[256] = {};

		constexpr SBitCounts()
		{
			for (int i = 1; i < 256; ++i)
				counts[i] = static_cast<unsigned char>(counts[i / 2] + (i & 1));
		}
	};
	constexpr SBitCounts BIT_COUNTS;

	inline int BitCount(unsigned mask16)
	{
		return BIT_COUNTS.counts[mask16 & 0xFFu] + BIT_COUNTS.counts[(mask16 >> 8) & 0xFFu];
	}

#if defined(__SSE2__)
	// The bytes of the sixteen whose value lies in first..first + span - 1, as a byte mask: the range is
	// moved to the bottom of the signed bytes, where one comparison finds it.
	inline __attribute__((always_inline)) __m128i InRange(__m128i bytes, char first, char span)
	{
		const __m128i moved = _mm_add_epi8(bytes, _mm_set1_epi8(static_cast<char>(0x80 - static_cast<unsigned char>(first))));
		return _mm_cmplt_epi8(moved, _mm_set1_epi8(static_cast<char>(-128 + span)));
	}

	// One bit for each of the sixteen bytes that is white space.
	inline __attribute__((always_inline)) unsigned SpaceBits(__m128i bytes)
	{
		const __m128i space = _mm_or_si128(InRange(bytes, '\t', 5), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')));
		return static_cast<unsigned>(_mm_movemask_epi8(space));
	}

	// One bit for each of the sixteen bytes that may end a word, and for every byte that does: white
	// space and the delimiters lie below '>' but for the braces, and no byte from '-' to ':' is one. The
	// few other bytes found ('$', '<' and their like) are told apart by the caller.
	inline __attribute__((always_inline)) unsigned WordEndCandidateBits(__m128i bytes)
	{
		const __m128i low = _mm_andnot_si128(InRange(bytes, '-', ':' - '-' + 1), InRange(bytes, 0, '>'));
		const __m128i braces = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('{')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('}')));
		return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(low, braces)));
	}

	inline __attribute__((always_inline)) __m128i Load16(const char* p)
	{
		return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
	}
#endif

	// The bits of the bytes from p on, one for each byte that may end a word, from the one that does
	// on: 0 where none does.
	inline __attribute__((always_inline)) uint32_t FirstWordEnd(const char* p, uint32_t bits)
	{
		for (; bits != 0; bits &= bits - 1)
		{
			if (ClassOf(p[__builtin_ctz(bits)]) != CHARACTER_WORD)
				break;
		}
		return bits;
	}

	// The same for the first quote or line feed among them.
	inline __attribute__((always_inline)) uint32_t FirstQuoteOrLineFeed(const char* p, uint32_t bits)
	{
		for (; bits != 0; bits &= bits - 1)
		{
			const char c = p[__builtin_ctz(bits)];
			if (c == '"' || c == '\n')
				break;
		}
		return bits;
	}

	// The first byte from p on that ends a word, or end.
	inline __attribute__((always_inline)) const char* FindWordEnd(const char* p, const char* end)
	{
#if defined(__SSE2__)
		for (; end - p >= 16; p += 16)
		{
			for (unsigned bits = WordEndCandidateBits(Load16(p)); bits != 0; bits &= bits - 1)
			{
				const char* const candidate = p + __builtin_ctz(bits);
				if (ClassOf(*candidate) != CHARACTER_WORD)
					return candidate;
			}
		}
#endif
		while (p != end && ClassOf(*p) == CHARACTER_WORD)
			++p;
		return p;
	}

	// The first quote or line feed from p on, or end.
	inline __attribute__((always_inline)) const char* FindQuoteOrLineFeed(const char* p, const char* end)
	{
#if defined(__SSE2__)
		for (; end - p >= 16; p += 16)
		{
			const __m128i bytes = Load16(p);
			const __m128i found = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
			if (const unsigned bits = static_cast<unsigned>(_mm_movemask_epi8(found)))
				return p + __builtin_ctz(bits);
		}
#endif
		while (p != end && *p != '"' && *p != '\n')
			++p;
		return p;
	}

	// The first byte from p on that is not white space, or end.
	inline __attribute__((always_inline)) const char* SkipSpace(const char* p, const char* end)
	{
		// Mostly a token follows at once.
		if (p == end || ClassOf(*p) != CHARACTER_SPACE)
			return p;
		++p;
#if defined(__SSE2__)
		for (; end - p >= 16; p += 16)
		{
			if (const unsigned notSpace = ~SpaceBits(Load16(p)) & 0xFFFFu)
				return p + __builtin_ctz(notSpace);
		}
#endif
		while (p != end && ClassOf(*p) == CHARACTER_SPACE)
			++p;
		return p;
	}

	// The line feeds from p to end.
	size_t CountLineFeeds(const char* p, const char* end)
	{
		size_t count = 0;
#if defined(__SSE2__)
		for (; end - p >= 16; p += 16)
			count += BitCount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(Load16(p), _mm_set1_epi8('\n')))));
#endif
		for (; p != end; ++p)
			count += *p == '\n';
		return count;
	}

	template<class T>
	inline T Load(const char* p)
	{
		T value;
		std::memcpy(&value, p, sizeof(T));
		return value;
	}

	// Whether two short texts of the same length are equal, compared a few bytes at a time: the
	// pieces overlap rather than reach past either text.
	inline __attribute__((always_inline)) bool SameBytes(const char* a, const char* b, size_t length)
	{
		if (length >= 8)
		{
			for (size_t at = 0; at + 8 < length; at += 8)
			{
				if (Load<uint64_t>(a + at) != Load<uint64_t>(b + at))
					return false;
			}
			return Load<uint64_t>(a + length - 8) == Load<uint64_t>(b + length - 8);
		}
		if (length >= 4)
			return Load<uint32_t>(a) == Load<uint32_t>(b) && Load<uint32_t>(a + length - 4) == Load<uint32_t>(b + length - 4);
		if (length >= 2)
			return Load<uint16_t>(a) == Load<uint16_t>(b) && Load<uint16_t>(a + length - 2) == Load<uint16_t>(b + length - 2);
		return length == 0 || *a == *b;
	}

	bool IsNumericWord(std::string_view text)
	{
		for (char c : text)
		{
			if (!IsScriptDigit(c) && c != '.' && c != '-')
				return false;
		}
		return true;
	}

	// The whole file read at once into a memory file that owns the bytes.
	CFile* LoadIntoMemory(const std::string& fileName)
	{
		auto buffer = std::make_unique<CByteBuffer>();
		{
			CVfsFile file(fileName, FILE_BINARY, false, "rb");
			buffer->AppendFromFile(file);
		}
		auto memory = std::make_unique<CMemoryFile>(buffer.release(), false, FILE_TEXT, true);
		memory->SetName(fileName);
		return memory.release();
	}
}

CTextLexer::CTextLexer(const std::string& fileName)
	: CLexer(LoadIntoMemory(fileName), true)
{
	TakeCharacters();
}

CTextLexer::CTextLexer(CFile* file, bool ownsFile)
	: CLexer(file, ownsFile)
{
	TakeCharacters();
}

CTextLexer::CTextLexer(std::string_view text, std::string name)
	: CLexer(nullptr, false)
	, m_Position(text.data())
	, m_End(text.data() + text.size())
	, m_Counted(text.data())
{
	m_Name = std::move(name);
}

void CTextLexer::TakeCharacters()
{
	if (m_File == nullptr)
		return;
	m_FirstLine = m_File->GetLine();
	const auto* memory = dynamic_cast<const CMemoryFile*>(m_File);
	if (memory != nullptr && memory->GetBuffer() != nullptr && !memory->IsWide() && !memory->IsWrite())
	{
		const CByteBuffer& buffer = *memory->GetBuffer();
		const auto position = static_cast<size_t>(std::max(memory->GetPosition(), 0));
		const char* data = reinterpret_cast<const char*>(buffer.GetData());
		m_Position = data + std::min(position, buffer.GetSize());
		m_End = data + buffer.GetSize();
		m_Counted = m_Position;
		return;
	}
	for (;;)
	{
		const char c = m_File->ReadChar();
		if (c == -1 && m_File->IsAtEnd())
			break;
		m_Copy.push_back(c);
	}
	m_Position = m_Copy.data();
	m_End = m_Position + m_Copy.size();
	m_Counted = m_Position;
}

int CTextLexer::GetLine() const
{
	// A line feed counts once the character after it is read, as a file counts its lines.
	// Line feeds are counted when a line is asked for, from where the last count ended.
	m_LineFeeds += CountLineFeeds(m_Counted, m_Position);
	m_Counted = m_Position;
	const bool lastWasLineFeed = !m_HitEnd && m_LineFeeds > 0 && m_Position[-1] == '\n';
	return m_FirstLine + static_cast<int>(m_LineFeeds) - (lastWasLineFeed ? 1 : 0);
}

// The tokenizer's inner steps are inlined into its few callers: a call per token is a cost of its own.
#define TEXT_LEXER_INLINE inline __attribute__((always_inline))

// The steps below read at a position of their own, kept in a register while a statement is read: the
// tokenizer's position is written back once, and before any step that reads it (the rare ones).
TEXT_LEXER_INLINE void CTextLexer::TakeEndingSpace(const char*& p)
{
	// The white space that ends a token is read with it, so that no line feed is read twice; the end of
	// the input ends it too.
	if (p == m_End)
		m_HitEnd = true;
	else if (ClassOf(*p) == CHARACTER_SPACE)
		++p;
}

TEXT_LEXER_INLINE size_t CTextLexer::KnownSlot(std::string_view word)
{
	// The first two bytes, the last two and the length tell most words of a file apart.
	const size_t size = word.size();
	const uint32_t first = size >= 2 ? Load<uint16_t>(word.data()) : static_cast<unsigned char>(word.front());
	const uint32_t last = size >= 2 ? Load<uint16_t>(word.data() + size - 2) : 0;
	const uint32_t mixed = first * 0x9E3779B1u + last * 0x85EBCA77u + static_cast<uint32_t>(size) * 0x27D4EB2Fu;
	static_assert(KNOWN_WORD_SLOTS == 256);
	return mixed >> 24;
}

TEXT_LEXER_INLINE bool CTextLexer::IsKnownWord(const SKnownWord& known, std::string_view word) const
{
	if (known.length != word.size())
		return false;
#if defined(__SSE2__)
	// A short word is compared at once where sixteen bytes of the input lie from it on.
	if (word.size() <= 16 && m_End - word.data() >= 16)
	{
		const auto same = static_cast<unsigned>(_mm_movemask_epi8(
			_mm_cmpeq_epi8(Load16(word.data()), _mm_load_si128(reinterpret_cast<const __m128i*>(known.text)))));
		return (~same & ((1u << word.size()) - 1)) == 0;
	}
#endif
	return SameBytes(known.text, word.data(), word.size());
}

TEXT_LEXER_INLINE int CTextLexer::LookUpWord(std::string_view word)
{
	if (word.size() > SKnownWord::MAX_LENGTH || m_Generation->load(std::memory_order_acquire) != m_KnownGeneration)
		return LookUpNewWord(word);
	const SKnownWord& known = m_KnownWords[KnownSlot(word)];
	if (IsKnownWord(known, word))
		return known.number;
	return LookUpNewWord(word);
}

TEXT_LEXER_INLINE bool CTextLexer::ReadWordView(const char*& p, STokenView& token)
{
	const char* const start = p;
	const char* const end = FindWordEnd(start + 1, m_End);
	if (static_cast<size_t>(end - start) > CToken::MAX_TEXT)
	{
		m_Position = start + CToken::MAX_TEXT + 1;
		const bool result = TooLong();
		p = m_Position;
		return result;
	}
	token.text = std::string_view(start, static_cast<size_t>(end - start));
	p = end;
	TakeEndingSpace(p);
	token.type = WordType(token.text);
	return true;
}

TEXT_LEXER_INLINE const char* CTextLexer::SkipIndent(const char* p)
{
#if defined(__SSE2__)
	// A line mostly starts with a few tabs, or a line end and a few tabs: sixteen bytes at a time show
	// where they end.
	if (m_End - p >= 16)
	{
		if (const unsigned notSpace = ~SpaceBits(Load16(p)) & 0xFFFFu)
			return p + __builtin_ctz(notSpace);
		return SkipSpace(p + 16, m_End);
	}
#endif
	return SkipSpace(p, m_End);
}

TEXT_LEXER_INLINE int CTextLexer::WordType(std::string_view word)
{
	// A word that starts as a number never names a keyword.
	if (IsScriptDigit(word.front()) || word.front() == '-')
		return TOKEN_INT;
	if (int keyword = LookUpWord(word))
		return keyword;
	return IsNumericWord(word) ? TOKEN_INT : TOKEN_STRING;
}

TEXT_LEXER_INLINE int CTextLexer::QuickWordType(std::string_view word) const
{
	if (IsScriptDigit(word.front()) || word.front() == '-')
		return TOKEN_INT;
	if (word.size() > SKnownWord::MAX_LENGTH || m_Generation->load(std::memory_order_acquire) != m_KnownGeneration)
		return TOKEN_NONE;
	const SKnownWord& known = m_KnownWords[KnownSlot(word)];
	if (!IsKnownWord(known, word))
		return TOKEN_NONE;
	if (known.number != 0)
		return known.number;
	return IsNumericWord(word) ? TOKEN_INT : TOKEN_STRING;
}

TEXT_LEXER_INLINE const char* CTextLexer::QuickWord(const char* p, STokenView& token)
{
	const char* const end = FindWordEnd(p + 1, m_End);
	if (end == m_End || static_cast<size_t>(end - p) > CToken::MAX_TEXT)
		return nullptr;
	token.text = std::string_view(p, static_cast<size_t>(end - p));
	token.type = QuickWordType(token.text);
	if (token.type == TOKEN_NONE)
		return nullptr;
	return ClassOf(*end) == CHARACTER_SPACE ? end + 1 : end;
}

TEXT_LEXER_INLINE const char* CTextLexer::QuickValue(const char* p, STokenView& token)
{
	const int start = StartType(*p);
	if (start == TOKEN_NONE)
		return QuickWord(p, token);
	if (start == TOKEN_QUOTE)
	{
		const char* const run = FindQuoteOrLineFeed(p + 1, m_End);
		if (m_End - run < 2 || *run != '"' || run[1] == '"' || static_cast<size_t>(run - p - 1) > CToken::MAX_TEXT)
			return nullptr;
		token.type = TOKEN_STRING;
		token.text = std::string_view(p + 1, static_cast<size_t>(run - p - 1));
		return ClassOf(run[1]) == CHARACTER_SPACE ? run + 2 : run + 1;
	}
	if (start == TOKEN_OPEN_BRACE || start == TOKEN_CLOSE_BRACE)
	{
		token.type = start;
		token.text = std::string_view(p, 1);
		return p + 1;
	}
	return nullptr;
}

TEXT_LEXER_INLINE bool CTextLexer::ReadQuotedView(const char*& p, STokenView& token, std::string& buffer)
{
	token.type = TOKEN_STRING;
	// Most quoted texts are a plain run up to the closing quote: they are taken where they lie.
	const char* const start = p;
	const char* const run = FindQuoteOrLineFeed(start, m_End);
	const bool plain = run != m_End && *run == '"' && (run + 1 == m_End || run[1] != '"');
	if (!plain || static_cast<size_t>(run - start) > CToken::MAX_TEXT)
	{
		m_Position = p;
		const bool result = ReadQuoted(buffer);
		p = m_Position;
		if (result)
			token.text = buffer;
		return result;
	}
	token.text = std::string_view(start, static_cast<size_t>(run - start));
	p = run + 1;
	TakeEndingSpace(p);
	return true;
}

TEXT_LEXER_INLINE bool CTextLexer::SkipSpaceAndComments(const char*& p)
{
	for (;;)
	{
		p = SkipSpace(p, m_End);
		if (p == m_End)
			return false;
		if (StartType(*p) != TOKEN_COMMENT)
			return true;
		m_Position = p;
		SkipComment();
		p = m_Position;
	}
}

TEXT_LEXER_INLINE bool CTextLexer::LexView(const char*& p, STokenView& token, std::string& buffer)
{
	for (;;)
	{
		p = SkipSpace(p, m_End);
		if (p == m_End)
		{
			m_HitEnd = true;
			return false;
		}
		const int start = StartType(*p);
		if (start == TOKEN_NONE)
			return ReadWordView(p, token);
		if (start == TOKEN_QUOTE)
		{
			++p;
			return ReadQuotedView(p, token, buffer);
		}
		if (start == TOKEN_COMMENT)
		{
			m_Position = p;
			SkipComment();
			p = m_Position;
			continue;
		}
		token.type = start;
		token.text = std::string_view(p, 1);
		++p;
		return true;
	}
}

bool CTextLexer::LexToken(CToken& token)
{
	STokenView view;
	const char* p = m_Position;
	const bool lexed = LexView(p, view, token.text);
	m_Position = p;
	if (!lexed)
		return false;
	token.type = view.type;
	// A rewritten quoted text is already in the token; any other text lies elsewhere and mostly fits
	// where the old text was.
	if (view.text.data() != token.text.data())
	{
		token.text.clear();
		token.text.append(view.text);
	}
	return true;
}

bool CTextLexer::Next()
{
	bool result = false;
	if (TakePushedBack(result))
		return result;
	if (m_Stopped)
		return false;
	// The brace that ends a block is mostly read where the block's last statement left the tokenizer.
	if (m_Position != m_End && *m_Position == '}')
	{
		++m_Position;
		m_Current.type = TOKEN_CLOSE_BRACE;
		if (m_Current.text.size() == 1)
			m_Current.text[0] = '}';
		else
			m_Current.text.assign(1, '}');
		return true;
	}
	return LexToken(m_Current);
}

bool CTextLexer::SkipSpaceAndComments()
{
	const char* p = m_Position;
	const bool found = SkipSpaceAndComments(p);
	m_Position = p;
	return found;
}

bool CTextLexer::SkipEquals()
{
	if (m_PushedBack || m_Stopped)
		return CLexer::SkipEquals();
	if (!SkipSpaceAndComments() || *m_Position != '=')
		return false;
	++m_Position;
	// Read as a token would have been: the current token is now the "=".
	++m_TokenNumber;
	m_Current.type = TOKEN_EQUALS;
	m_Current.text.assign(1, '=');
	return true;
}

bool CTextLexer::AtBlockEnd()
{
	if (m_PushedBack || m_Stopped)
		return CLexer::AtBlockEnd();
	return !SkipSpaceAndComments() || *m_Position == '}';
}

TEXT_LEXER_INLINE CLexer::EViewRead CTextLexer::LexStatementView(const char* p, SStatementView& statement)
{
	STokenView key;
	++m_TokenNumber;
	if (!LexView(p, key, m_KeyBuffer))
	{
		m_Position = p;
		statement.key = key;
		statement.value = STokenView();
		return VIEW_ENDED;
	}
	if (key.type == TOKEN_OPEN_BRACE)
	{
		// An unnamed block, as in a list of records: it is its own value.
		m_Position = p;
		statement.key = key;
		statement.equals = false;
		statement.value = key;
		m_Current.type = TOKEN_OPEN_BRACE;
		m_Current.text.assign(1, '{');
		return VIEW_READ;
	}
	const bool equals = SkipSpaceAndComments(p) && *p == '=';
	if (equals)
		++p;
	++m_TokenNumber;
	STokenView value;
	const bool lexed = LexView(p, value, m_ValueBuffer);
	m_Position = p;
	statement.key = key;
	statement.equals = equals;
	if (!lexed)
	{
		m_Current.type = TOKEN_END;
		statement.value = STokenView();
		return VIEW_ENDED;
	}
	const int type = value.type;
	const bool ownsValue = equals ? type != TOKEN_CLOSE_BRACE : type == TOKEN_OPEN_BRACE;
	m_Current.type = type;
	if (!ownsValue)
	{
		// The token starts what follows the statement (a closing brace or the next statement): it is
		// read again.
		m_Current.text.assign(value.text);
		m_LastResult = true;
		m_PushedBack = true;
		value = STokenView();
	}
	statement.value = value;
	return VIEW_READ;
}

CLexer::EViewRead CTextLexer::ReadStatementView(SStatementView& statement)
{
	if (m_PushedBack || m_Stopped)
		return VIEW_NOT_TAKEN;
	return LexStatementView(m_Position, statement);
}

TEXT_LEXER_INLINE CLexer::EViewRead CTextLexer::QuickLineView(const char* line, SStatementView& statement)
{
#if defined(__SSE2__)
	// The 32 bytes from where the last statement ended hold the line's indentation, its key and mostly
	// its value: white space and the bytes that may end a word are found in all of them at once, so
	// that each step waits for few before it. The white space that ends a value is left to the next read.
	if (m_End - line < 34)
		return VIEW_NOT_TAKEN;
	const __m128i low = Load16(line);
	const __m128i high = Load16(line + 16);
	const unsigned text = ~SpaceBits(low) & 0xFFFFu;
	if (text == 0)
		return VIEW_NOT_TAKEN;
	const unsigned first = static_cast<unsigned>(__builtin_ctz(text));
	const char* const p = line + first;
	if (*p == '}')
	{
		m_Position = p;
		return VIEW_BLOCK_END;
	}
	if (ClassOf(*p) != CHARACTER_WORD)
		return VIEW_NOT_TAKEN;
	const uint32_t ends = (WordEndCandidateBits(low) | WordEndCandidateBits(high) << 16) & (0xFFFFFFFEu << first);
	const uint32_t found = FirstWordEnd(line, ends);
	if (found == 0)
		return VIEW_NOT_TAKEN;
	const unsigned keyEnd = static_cast<unsigned>(__builtin_ctz(found));
	unsigned at = keyEnd;
	if (line[at] != '=')
	{
		if (line[at] != ' ' || line[at + 1] != '=')
			return VIEW_NOT_TAKEN;
		++at;
	}
	++at;
	STokenView value;
	const char* next;
	const uint32_t above = 0xFFFFFFFEu << (at & 31);
	if (at <= 30 && ClassOf(line[at]) == CHARACTER_WORD)
	{
		const char* const start = line + at;
		const uint32_t rest = FirstWordEnd(line, ends & above);
		const char* const end = rest != 0 ? line + __builtin_ctz(rest) : FindWordEnd(line + 32, m_End);
		if (end == m_End || static_cast<size_t>(end - start) > CToken::MAX_TEXT)
			return VIEW_NOT_TAKEN;
		value.text = std::string_view(start, static_cast<size_t>(end - start));
		value.type = QuickWordType(value.text);
		if (value.type == TOKEN_NONE)
			return VIEW_NOT_TAKEN;
		next = end;
	}
	else if (at <= 30 && line[at] == '"')
	{
		const char* const start = line + at + 1;
		const uint32_t rest = FirstQuoteOrLineFeed(line, ends & above);
		const char* const run = rest != 0 ? line + __builtin_ctz(rest) : FindQuoteOrLineFeed(line + 32, m_End);
		if (m_End - run < 2 || *run != '"' || run[1] == '"' || static_cast<size_t>(run - start) > CToken::MAX_TEXT)
			return VIEW_NOT_TAKEN;
		value.type = TOKEN_STRING;
		value.text = std::string_view(start, static_cast<size_t>(run - start));
		next = run + 1;
	}
	else
	{
		const char* const start = SkipSpace(line + at, m_End);
		if (start == m_End)
			return VIEW_NOT_TAKEN;
		next = QuickValue(start, value);
		// A closing brace after the "=" belongs to the enclosing block.
		if (next == nullptr || value.type == TOKEN_CLOSE_BRACE)
			return VIEW_NOT_TAKEN;
	}
	STokenView key;
	key.text = std::string_view(p, keyEnd - first);
	key.type = QuickWordType(key.text);
	if (key.type == TOKEN_NONE)
		return VIEW_NOT_TAKEN;
	m_Position = next;
	m_TokenNumber += 2;
	m_Current.type = value.type;
	statement.key = key;
	statement.equals = true;
	statement.value = value;
	return VIEW_READ;
#else
	(void)line;
	(void)statement;
	return VIEW_NOT_TAKEN;
#endif
}

TEXT_LEXER_INLINE const char* CTextLexer::QuickLineToken(const char* line, STokenView& token)
{
#if defined(__SSE2__)
	// The same for a list element in the sixteen bytes from where the last one ended.
	if (m_End - line < 16)
		return nullptr;
	const __m128i bytes = Load16(line);
	const unsigned text = ~SpaceBits(bytes) & 0xFFFFu;
	if (text == 0)
		return nullptr;
	const unsigned first = static_cast<unsigned>(__builtin_ctz(text));
	const char* const p = line + first;
	if (*p == '}')
	{
		token.type = TOKEN_CLOSE_BRACE;
		token.text = std::string_view(p, 1);
		return p + 1;
	}
	if (ClassOf(*p) != CHARACTER_WORD)
		return nullptr;
	const uint32_t found = FirstWordEnd(line, WordEndCandidateBits(bytes) & (0xFFFFFFFEu << first));
	if (found == 0)
		return nullptr;
	const char* const end = line + __builtin_ctz(found);
	token.text = std::string_view(p, static_cast<size_t>(end - p));
	token.type = QuickWordType(token.text);
	return token.type == TOKEN_NONE ? nullptr : end;
#else
	(void)line;
	(void)token;
	return nullptr;
#endif
}

CLexer::EViewRead CTextLexer::ReadBlockStatementView(SStatementView& statement)
{
	if (m_PushedBack || m_Stopped)
		return VIEW_NOT_TAKEN;
	const EViewRead line = QuickLineView(m_Position, statement);
	if (line != VIEW_NOT_TAKEN)
		return line;
	const char* const p = SkipIndent(m_Position);
	if (p != m_End)
	{
		if (*p == '}')
		{
			m_Position = p;
			return VIEW_BLOCK_END;
		}
		// A line indented deeper than the first sixteen bytes show.
		const EViewRead read = QuickLineView(p, statement);
		if (read != VIEW_NOT_TAKEN)
			return read;
	}
	return ReadBlockStatementSlowly(statement);
}

CLexer::EViewRead CTextLexer::ReadBlockStatementSlowly(SStatementView& statement)
{
	const char* p = m_Position;
	if (!SkipSpaceAndComments(p) || *p == '}')
	{
		m_Position = p;
		return VIEW_BLOCK_END;
	}
	return LexStatementView(p, statement);
}

CLexer::EViewRead CTextLexer::ReadTokenView(STokenView& token)
{
	if (m_PushedBack || m_Stopped)
		return VIEW_NOT_TAKEN;
	++m_TokenNumber;
	STokenView line;
	if (const char* next = QuickLineToken(m_Position, line))
	{
		m_Position = next;
		token = line;
		m_Current.type = line.type;
		return VIEW_READ;
	}
	const char* const p = SkipIndent(m_Position);
	if (p != m_End)
	{
		// Mostly a word, or the brace that closes the list.
		STokenView quick;
		if (const char* next = QuickValue(p, quick))
		{
			m_Position = next;
			token = quick;
			m_Current.type = quick.type;
			return VIEW_READ;
		}
	}
	return ReadTokenViewSlowly(token);
}

CLexer::EViewRead CTextLexer::ReadTokenViewSlowly(STokenView& token)
{
	const char* p = m_Position;
	STokenView view;
	const bool lexed = LexView(p, view, m_ValueBuffer);
	m_Position = p;
	token = view;
	if (!lexed)
	{
		m_Current.type = TOKEN_END;
		return VIEW_ENDED;
	}
	m_Current.type = view.type;
	return VIEW_READ;
}

void CTextLexer::SkipComment()
{
	const void* lineFeed = std::memchr(m_Position, '\n', static_cast<size_t>(m_End - m_Position));
	if (lineFeed == nullptr)
	{
		m_Position = m_End;
		m_HitEnd = true;
		return;
	}
	m_Position = static_cast<const char*>(lineFeed) + 1;
}

bool CTextLexer::ReadQuoted(std::string& text)
{
	text.clear();
	for (;;)
	{
		// The plain run up to the next quote or line feed goes in at once.
		const char* run = FindQuoteOrLineFeed(m_Position, m_End);
		if (text.size() + static_cast<size_t>(run - m_Position) > CToken::MAX_TEXT)
		{
			m_Position += CToken::MAX_TEXT - text.size() + 1;
			return TooLong();
		}
		text.append(m_Position, run);
		m_Position = run;
		if (m_Position == m_End)
		{
			m_HitEnd = true;
			return true;
		}
		if (*m_Position == '\n')
		{
			// A line end inside a string reads as a line feed, however the file wrote it: a text file on
			// disc writes carriage return and line feed, a file in memory the line feed alone.
			while (!text.empty() && text.back() == '\r')
				text.pop_back();
			if (text.size() == CToken::MAX_TEXT)
				return TooLong();
			text.push_back('\n');
			++m_Position;
			continue;
		}
		// A doubled quote inside a string stands for one quote character.
		++m_Position;
		if (m_Position == m_End || *m_Position != '"')
		{
			const char* p = m_Position;
			TakeEndingSpace(p);
			m_Position = p;
			return true;
		}
		if (text.size() == CToken::MAX_TEXT)
			return TooLong();
		text.push_back('"');
		++m_Position;
	}
}

int CTextLexer::LookUpNewWord(std::string_view word)
{
	if (word.size() > SKnownWord::MAX_LENGTH)
		return FindKeyword(word);
	const uint32_t generation = m_Generation->load(std::memory_order_acquire);
	if (generation != m_KnownGeneration)
	{
		m_KnownWords.fill(SKnownWord());
		m_KnownGeneration = generation;
	}
	SKnownWord& known = m_KnownWords[KnownSlot(word)];
	if (IsKnownWord(known, word))
		return known.number;
	known.number = FindKeyword(word);
	known.length = static_cast<uint8_t>(word.size());
	std::memcpy(known.text, word.data(), word.size());
	return known.number;
}

bool CTextLexer::TooLong()
{
	return Stop("Token longer than " + std::to_string(CToken::MAX_TEXT) + " characters");
}

CLexer::EListRead CTextLexer::ReadNumberListView(ENumberKind kind, int* values, size_t room, size_t& count, STokenView& element)
{
	count = 0;
	if (m_PushedBack || m_Stopped)
		return LIST_NOT_TAKEN;
	const char* p = m_Position;
	for (; count < room; ++count)
	{
		++m_TokenNumber;
		STokenView view;
		if (!LexView(p, view, m_ValueBuffer))
		{
			m_Position = p;
			m_Current.type = TOKEN_END;
			return LIST_ENDED;
		}
		if (view.type == TOKEN_CLOSE_BRACE)
		{
			m_Position = p;
			m_Current.type = TOKEN_CLOSE_BRACE;
			return LIST_CLOSED;
		}
		const bool parsed = view.type != TOKEN_OPEN_BRACE &&
		                    (kind == NUMBER_FIXED_POINT ? CToken::ParseFixedPoint(view.text, values[count])
		                                                : CToken::ParseInt(view.text, values[count]));
		if (!parsed)
		{
			m_Position = p;
			m_Current.type = view.type;
			element = view;
			return LIST_ELEMENT;
		}
		m_Current.type = view.type;
	}
	m_Position = p;
	return LIST_FULL;
}
