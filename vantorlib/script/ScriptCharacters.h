// The characters that separate words in the text form of the data language.
#pragma once

// ASCII white space; bytes from 128 on never are.
constexpr bool IsScriptSpace(char c)
{
	return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Characters that end a word and start a token or a comment of their own.
constexpr bool IsScriptDelimiter(char c)
{
	switch (c)
	{
	case '!': case '"': case '#': case '(': case ')': case ',': case ';': case '=': case '{': case '}':
		return true;
	default:
		return false;
	}
}
