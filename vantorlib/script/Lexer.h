// The tokenizer base: turns a file of the data language into tokens, with one token of look-ahead.
#pragma once

#include "script/Token.h"

#include <string>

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
	CFile* GetFile() const { return m_File; }
	const std::string& GetFileName() const;
	int GetLine() const;

	// Ends the input for good after hostile or broken data; logs why on the engine error channel.
	// Returns false so callers can return it.
	bool Stop(const std::string& reason);
	bool IsStopped() const { return m_Stopped; }
	// Why and where the input was ended, as "reason" and the line; empty while it was not.
	const std::string& GetStopReason() const { return m_StopReason; }
	int GetStopLine() const { return m_StopLine; }

protected:
	// The common start of Next: true when a peeked token is handed out; result then holds its result.
	bool TakePushedBack(bool& result);

	CFile* m_File;
	CToken m_Current;
	bool m_LastResult = false;
	bool m_PushedBack = false;
	bool m_OwnsFile;
	bool m_Stopped = false;
	std::string m_StopReason;
	int m_StopLine = 0;
};
