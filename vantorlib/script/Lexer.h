// The tokenizer base: turns a file of the data language into tokens, with one token of look-ahead.
#pragma once

#include "script/Token.h"

#include <cstdint>
#include <string>
#include <string_view>

class CFile;

class CLexer
{
public:
	CLexer(CFile* file, bool ownsFile);
	virtual ~CLexer();
	CLexer(const CLexer&) = delete;
	CLexer& operator=(const CLexer&) = delete;

	// Reads the next token into the current token; false at the end of the input.
	virtual bool Next() = 0;
	virtual bool IsBinary() const = 0;

	// Looks at the coming token without consuming it: it becomes the current token (type 19 at the
	// end of the input) and the following Next delivers it.
	bool Peek();

	const CToken& GetToken() const { return m_Current; }
	// Moves the current token's text into the caller's string, which gives its old text in exchange;
	// the token keeps its type. For a reader that keeps the token while the tokenizer stands on it.
	void TakeTokenText(std::string& text) { m_Current.text.swap(text); }
	// Counts the tokens read: it changes whenever the current token is replaced.
	uint32_t GetTokenNumber() const { return m_TokenNumber; }
	// Consumes the coming token when it is "=", and says whether it was.
	virtual bool SkipEquals();
	// Whether the coming token closes the block (or the input ends); it is not consumed.
	virtual bool AtBlockEnd();

	// A token seen where it lies: its number and its text, which stays valid until the tokenizer reads
	// the next statement (or the tokenizer goes).
	struct STokenView
	{
		int type = TOKEN_NONE;
		std::string_view text;
	};
	// A statement as ReadStatementView finds it: the key, whether "=" follows, and the value when it
	// belongs to the statement (a single token or the "{" of a block; none for a bare key, or when a
	// closing brace follows the "=": that token is left to read again).
	struct SStatementView
	{
		STokenView key;
		STokenView value;
		bool equals = false;
	};
	enum EViewRead
	{
		// This tokenizer leaves it to be read token by token.
		VIEW_NOT_TAKEN,
		VIEW_READ,
		// The input ended before it did (a statement's key is set when it was read).
		VIEW_ENDED,
		// The block ends here: a closing brace follows, or the input ends. Nothing is consumed.
		VIEW_BLOCK_END,
	};
	// A quicker way to one statement, where a tokenizer has one: no token is made of it. The tokenizer
	// then stands on the value.
	virtual EViewRead ReadStatementView(SStatementView& statement)
	{
		(void)statement;
		return VIEW_NOT_TAKEN;
	}
	// AtBlockEnd and ReadStatementView at once: VIEW_BLOCK_END where AtBlockEnd is true, else the
	// statement as ReadStatementView reads it.
	virtual EViewRead ReadBlockStatementView(SStatementView& statement)
	{
		(void)statement;
		return VIEW_NOT_TAKEN;
	}
	// The next token where it lies, as an element of a list: it becomes the current token, whose text
	// is not made.
	virtual EViewRead ReadTokenView(STokenView& token)
	{
		(void)token;
		return VIEW_NOT_TAKEN;
	}
	// How the elements of a list of numbers are parsed: as CToken::ParseInt or CToken::ParseFixedPoint.
	enum ENumberKind
	{
		NUMBER_INT,
		NUMBER_FIXED_POINT,
	};
	enum EListRead
	{
		// This tokenizer leaves the list to be read element by element.
		LIST_NOT_TAKEN,
		// The list's closing brace was read.
		LIST_CLOSED,
		// The input ended inside the list.
		LIST_ENDED,
		// An element that does not parse, or a "{": it is the current token, as ReadTokenView reads it.
		LIST_ELEMENT,
		// As many elements were read as there was room for.
		LIST_FULL,
	};
	// The elements of a list of numbers, each read as ReadTokenView reads it and parsed where it lies, up to
	// room values at once: count says how many were read into values. The element at which the read ends
	// (LIST_ELEMENT) is left in element.
	virtual EListRead ReadNumberListView(ENumberKind kind, int* values, size_t room, size_t& count, STokenView& element)
	{
		(void)kind;
		(void)values;
		(void)room;
		(void)element;
		count = 0;
		return LIST_NOT_TAKEN;
	}
	CFile* GetFile() const { return m_File; }
	const std::string& GetFileName() const;
	// The line the tokenizer stands at.
	virtual int GetLine() const;

	// Ends the input for good after hostile or broken data; logs why on the engine error channel.
	// Returns false so callers can return it.
	bool Stop(const std::string& reason);
	bool IsStopped() const { return m_Stopped; }
	// Why and where the input was ended, as "reason" and the line; empty while it was not.
	const std::string& GetStopReason() const { return m_StopReason; }
	int GetStopLine() const { return m_StopLine; }

protected:
	// The common start of Next: true when a peeked token is handed out; result then holds its result.
	bool TakePushedBack(bool& result)
	{
		if (!m_PushedBack)
		{
			// A new token replaces the current one.
			++m_TokenNumber;
			return false;
		}
		m_PushedBack = false;
		result = m_LastResult;
		return true;
	}

	CFile* m_File;
	// The name of text read without a file.
	std::string m_Name;
	CToken m_Current;
	uint32_t m_TokenNumber = 0;
	bool m_LastResult = false;
	bool m_PushedBack = false;
	bool m_OwnsFile;
	bool m_Stopped = false;
	std::string m_StopReason;
	int m_StopLine = 0;
};
