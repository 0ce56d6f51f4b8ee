// The tokenizer of the text form: data files, settings files and saved games.
#pragma once

#include "script/Lexer.h"

class CTextLexer : public CLexer
{
public:
	// Reads the whole file through the virtual file system; throws the file exception when it cannot be opened.
	explicit CTextLexer(const std::string& fileName);
	CTextLexer(CFile* file, bool ownsFile);

	bool Next() override;
	bool IsBinary() const override { return false; }

private:
	// The next character, or false at the end of the input.
	bool Read(char& c);
	// Hands the delimiter just read back to the file; the tokenizer reads it again next.
	void PushBack();
	void SkipComment();
	bool ReadQuoted();
	bool ReadWord(char first);
	bool TooLong();
};
