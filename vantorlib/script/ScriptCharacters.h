// The character classes of the text form of the data language: the characters that separate words, and digits.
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

// '0' to '9', whatever the locale.
constexpr bool IsScriptDigit(char c)
{
	return c >= '0' && c <= '9';
}
