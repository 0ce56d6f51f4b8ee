// The tokenizer of the text form: data files, settings files and saved games.
#pragma once

#include "script/KeywordRegistry.h"
#include "script/Lexer.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

class CTextLexer : public CLexer
{
public:
	// Reads the whole file through the virtual file system; throws the file exception when it cannot be opened.
	explicit CTextLexer(const std::string& fileName);
	// A file in memory is read where it lies; any other file is read whole at once, character by
	// character as the file delivers them.
	CTextLexer(CFile* file, bool ownsFile);
	// Reads text that lies in memory where it lies, under the name given; the text must outlive the tokenizer.
	CTextLexer(std::string_view text, std::string name);

	bool Next() override;
	// Look at the characters themselves: an "=" or a closing brace is no token worth making.
	bool SkipEquals() override;
	bool AtBlockEnd() override;
	EViewRead ReadStatementView(SStatementView& statement) override;
	EViewRead ReadBlockStatementView(SStatementView& statement) override;
	EViewRead ReadTokenView(STokenView& token) override;
	EListRead ReadNumberListView(ENumberKind kind, int* values, size_t room, size_t& count, STokenView& element) override;
	bool IsBinary() const override { return false; }
	// The line of the last character the tokenizer looked at.
	int GetLine() const override;

private:
	// Takes the file's characters: the memory file's own bytes, or a copy of the rest of any other file.
	void TakeCharacters();
	// Reads the next token into the given one; false at the end of the input.
	bool LexToken(CToken& token);
	// The steps of reading, from the position p on, which they move; the tokenizer's own position is
	// only written where they leave the usual way.
	// Finds the next token where it lies; a quoted text that must be rewritten (doubled quotes, line
	// ends) is written into the given buffer. False at the end of the input.
	inline bool LexView(const char*& p, STokenView& token, std::string& buffer);
	// A statement read where it lies, from its first token on.
	inline EViewRead LexStatementView(const char* p, SStatementView& statement);
	// Moves to the next character that starts a token; false at the end of the input.
	inline bool SkipSpaceAndComments(const char*& p);
	bool SkipSpaceAndComments();
	void SkipComment();
	inline bool ReadQuotedView(const char*& p, STokenView& token, std::string& buffer);
	// A quoted text rewritten into the buffer, from just after its opening quote.
	bool ReadQuoted(std::string& text);
	inline bool ReadWordView(const char*& p, STokenView& token);
	inline void TakeEndingSpace(const char*& p);
	// The first byte from p on that is not white space, or the end of the input.
	inline const char* SkipIndent(const char* p);
	// ReadBlockStatementView and ReadTokenView for what the quick steps leave.
	__attribute__((noinline)) EViewRead ReadBlockStatementSlowly(SStatementView& statement);
	__attribute__((noinline)) EViewRead ReadTokenViewSlowly(STokenView& token);
	// The token number of a word.
	inline int WordType(std::string_view word);
	// The token number of a word where it is known without a call: TOKEN_NONE where it is not.
	inline int QuickWordType(std::string_view word) const;
	// The quick steps for the usual shapes: a word, a value or a statement that ends before the input
	// does, with words seen before. They return where the next token may start, or null
	// (VIEW_NOT_TAKEN) for the general steps, and change nothing then.
	inline const char* QuickWord(const char* p, STokenView& token);
	inline const char* QuickValue(const char* p, STokenView& token);
	// A block's statement or its end, and a list element, from where the last read ended (or from the
	// statement's indentation on).
	inline EViewRead QuickLineView(const char* line, SStatementView& statement);
	inline const char* QuickLineToken(const char* line, STokenView& token);
	bool TooLong();
	// The keyword number of the word, through the words this tokenizer has looked up before.
	inline int LookUpWord(std::string_view word);
	// The same for a word not remembered: remembers it.
	int LookUpNewWord(std::string_view word);

	// A word looked up before, with its keyword number (0 for none).
	struct alignas(16) SKnownWord
	{
		static constexpr size_t MAX_LENGTH = 32;
		char text[MAX_LENGTH] = {};
		int number = 0;
		uint8_t length = 0;
	};
	static constexpr size_t KNOWN_WORD_SLOTS = 256;
	// Where a word is remembered.
	static inline size_t KnownSlot(std::string_view word);
	inline bool IsKnownWord(const SKnownWord& known, std::string_view word) const;

	// The characters not read yet.
	const char* m_Position = nullptr;
	const char* m_End = nullptr;
	// The characters of a file that is not in memory.
	std::string m_Copy;
	// The line the file stood at before, and the line feeds passed since, counted up to m_Counted.
	int m_FirstLine = 1;
	mutable size_t m_LineFeeds = 0;
	mutable const char* m_Counted = nullptr;
	// Set once a read found no more characters.
	bool m_HitEnd = false;
	// A file names few words many times: they are looked up once while the keywords stay the same.
	std::array<SKnownWord, KNOWN_WORD_SLOTS> m_KnownWords {};
	uint32_t m_KnownGeneration = 0;
	const std::atomic<uint32_t>* m_Generation = &GetKeywordGenerationCounter();
	// Where a statement's rewritten quoted texts are kept.
	std::string m_KeyBuffer;
	std::string m_ValueBuffer;
};
