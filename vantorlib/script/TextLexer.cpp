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
	// The bytes of the sixteen at p whose value lies in first..first + span - 1, as a byte mask.
	inline __m128i InRange(__m128i bytes, char first, char span)
	{
		const __m128i shifted = _mm_sub_epi8(bytes, _mm_set1_epi8(first));
		return _mm_cmpeq_epi8(_mm_min_epu8(shifted, _mm_set1_epi8(static_cast<char>(span - 1))), shifted);
	}

	// One bit for each of the sixteen bytes at p that is white space.
	inline unsigned SpaceBits(__m128i bytes)
	{
		const __m128i space = _mm_or_si128(InRange(bytes, '\t', 5), _mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')));
		return static_cast<unsigned>(_mm_movemask_epi8(space));
	}

	// One bit for each of the sixteen bytes that ends a word: white space or a delimiter. ';', '=', '{'
	// and '}' differ from each other only in the bits 0x02 and 0x40, and are found together.
	inline unsigned WordEndBits(__m128i bytes)
	{
		__m128i end = _mm_or_si128(InRange(bytes, '\t', 5), InRange(bytes, ' ', 4));
		end = _mm_or_si128(end, InRange(bytes, '(', 2));
		end = _mm_or_si128(end, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(',')));
		const __m128i folded = _mm_sub_epi8(_mm_and_si128(bytes, _mm_set1_epi8(static_cast<char>(0xBF))), _mm_set1_epi8(';'));
		end = _mm_or_si128(end, _mm_cmpeq_epi8(_mm_and_si128(folded, _mm_set1_epi8(static_cast<char>(0xFD))), _mm_setzero_si128()));
		return static_cast<unsigned>(_mm_movemask_epi8(end));
	}

	inline __m128i Load16(const char* p)
	{
		return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
	}
#endif

	// The first byte from p on that ends a word, or end.
	inline const char* FindWordEnd(const char* p, const char* end)
	{
#if defined(__SSE2__)
		for (; end - p >= 16; p += 16)
		{
			if (const unsigned bits = WordEndBits(Load16(p)))
				return p + __builtin_ctz(bits);
		}
#endif
		while (p != end && ClassOf(*p) == CHARACTER_WORD)
			++p;
		return p;
	}

	// The first quote or line feed from p on, or end.
	inline const char* FindQuoteOrLineFeed(const char* p, const char* end)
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

	// The first byte from p on that is not white space, or end; counts the line feeds passed.
	inline const char* SkipSpace(const char* p, const char* end)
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

TEXT_LEXER_INLINE int CTextLexer::LookUpWord(std::string_view word)
{
	if (word.size() > SKnownWord::MAX_LENGTH || m_Generation->load(std::memory_order_acquire) != m_KnownGeneration)
		return LookUpNewWord(word);
	const auto first = static_cast<unsigned char>(word.front());
	const auto last = static_cast<unsigned char>(word.back());
	const auto second = static_cast<unsigned char>(word[word.size() / 2]);
	const SKnownWord& known = m_KnownWords[(word.size() * 37 + first * 7 + second * 3 + last) % KNOWN_WORD_SLOTS];
	if (known.length == word.size() && SameBytes(known.text, word.data(), word.size()))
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

	if (IsScriptDigit(*start) || *start == '-')
	{
		token.type = TOKEN_INT;
		return true;
	}
	if (int keyword = LookUpWord(token.text))
	{
		token.type = keyword;
		return true;
	}
	token.type = IsNumericWord(token.text) ? TOKEN_INT : TOKEN_STRING;
	return true;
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

CLexer::EViewRead CTextLexer::ReadBlockStatementView(SStatementView& statement)
{
	if (m_PushedBack || m_Stopped)
		return VIEW_NOT_TAKEN;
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
	const auto first = static_cast<unsigned char>(word.front());
	const auto last = static_cast<unsigned char>(word.back());
	const auto second = static_cast<unsigned char>(word[word.size() / 2]);
	SKnownWord& known = m_KnownWords[(word.size() * 37 + first * 7 + second * 3 + last) % KNOWN_WORD_SLOTS];
	if (known.length == word.size() && SameBytes(known.text, word.data(), word.size()))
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

bool CTextLexer::NextClosingBrace()
{
	if (m_PushedBack || m_Stopped || m_Position == m_End || *m_Position != '}')
		return Next();
	// Read as Next reads a punctuation mark.
	++m_TokenNumber;
	++m_Position;
	m_Current.type = TOKEN_CLOSE_BRACE;
	// Mostly the text is the brace already, from the last block's end.
	if (m_Current.text.size() != 1 || m_Current.text[0] != '}')
		m_Current.text.assign(1, '}');
	return true;
}
