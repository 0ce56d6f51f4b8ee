// The tokenizer of the binary token form, in which commands and game states travel between machines.
#pragma once

#include "script/Lexer.h"

#include <cstdint>

class CBinaryLexer : public CLexer
{
public:
	CBinaryLexer(CFile* file, bool ownsFile);

	bool Next() override;
	bool IsBinary() const override { return true; }

private:
	// Reads size bytes of payload; a stream that ends inside a token stops the input.
	bool ReadPayload(void* data, int size, int number);
	bool ReadPayloadFor(int number);
};
