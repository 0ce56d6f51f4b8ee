/*
 * Turns the lexer's tokens into statements of a key and a value, and the current value into
 * numbers, dates, strings, lists and objects. A statement is first asked of the lexer as a view
 * and otherwise put together token by token; a view's text stays pending until it is taken into
 * its token. Malformed values are recorded and reading goes on, while nesting beyond the limit,
 * broken base64 text and a stop request stop the lexer itself. GetFirstProblem then picks the
 * earliest trouble to show.
 */
#include "script/ScriptReader.h"

#include <cstdio>

#include "core/ByteBuffer.h"
#include "core/Date.h"
#include "core/DigitWord.h"
#include "core/FixedPoint.h"
#include "core/IdPair.h"
#include "core/Log.h"
#include "core/StopRequest.h"
#include "script/KeywordIndex.h"
#include "script/Keywords.h"
#include "script/ObjectFactory.h"
#include "script/Persistent.h"

#include <algorithm>
#include <cstdlib>

namespace
{
	const char* const UNREADABLE_STRING = "Unreadable String";

	bool IsNumber(int type)
	{
		return type == TOKEN_INT || type == TOKEN_DECIMAL;
	}

	// Replaces the string's text with a text that lies elsewhere: appended to the emptied string, as
	// most texts fit where the old one was.
	inline void AssignText(std::string& out, std::string_view text)
	{
		out.clear();
		out.append(text);
	}

	// Whether the text holds a line feed, looked for eight bytes at a time: the pieces overlap rather
	// than reach past the text.
	inline bool HasLineFeed(std::string_view text)
	{
		constexpr uint64_t ONES = CDigitWord::EACH_BYTE;
		// Whether a byte of the word is a line feed: a byte that is zero after the exclusive or.
		auto anyFeed = [](uint64_t word) {
			const uint64_t x = word ^ (ONES * '\n');
			// Subtracting one from a zero byte borrows and sets its top bit, while ~x rules out
			// bytes that had that bit already. A borrow may mark a neighbour too, but only when
			// some byte was zero, so the yes or no stays right.
			return ((x - ONES) & ~x & (ONES * 0x80)) != 0;
		};
		const char* const p = text.data();
		const size_t size = text.size();
		if (size >= 8)
		{
			// With 20 bytes the loop loads at 0 and 8, and the last load at 12 overlaps the second
			// by four bytes.
			for (size_t at = 0; at + 8 < size; at += 8)
			{
				if (anyFeed(CDigitWord::Load64(p + at)))
					return true;
			}
			return anyFeed(CDigitWord::Load64(p + size - 8));
		}
		// For 4 to 7 bytes the first four and the last four fill one word; with 5 bytes the loads
		// start at 0 and 1.
		if (size >= 4)
			return anyFeed(CDigitWord::Load32(p) | uint64_t { CDigitWord::Load32(p + size - 4) } << 32);
		for (size_t at = 0; at < size; ++at)
		{
			if (p[at] == '\n')
				return true;
		}
		return false;
	}
}

std::string CScriptError::GetText() const
{
	return message + " token: " + token + ", near line: " + std::to_string(line);
}

// The lexer must not be null, as its form is asked for here and kept for the reader's whole life.
CScriptReader::CScriptReader(CLexer* lexer, std::string fileName, bool ownsLexer)
	: m_Lexer(lexer)
	, m_SourceName(std::move(fileName))
	, m_OwnsLexer(ownsLexer)
	, m_Binary(lexer->IsBinary())
{
}

CScriptReader::~CScriptReader()
{
	if (m_OwnsLexer)
		delete m_Lexer;
}

std::string CScriptReader::GetErrorText() const
{
	std::string text;
	for (const CScriptError& error : m_Errors)
	{
		text += error.GetText();
		text += '\n';
	}
	return text;
}

void CScriptReader::NoteUnclosedBlock()
{
	if (m_UnclosedLine == 0 && !m_Lexer->IsStopped())
		m_UnclosedLine = std::max(GetLine(), 1);
}

// Returns an empty text when nothing went wrong. Leftover input is looked for only when no earlier
// problem was found.
std::string CScriptReader::ReadTopLevel(CPersistent& object)
{
	object.Read(*this);
	const std::string problem = GetFirstProblem();
	// A closing brace that closes nothing ends the read: whatever follows it would be lost.
	if (problem.empty() && m_Lexer->Peek() && m_Lexer->GetToken().type != TOKEN_END)
		return GetFileName() + ":" + std::to_string(GetLine()) + ": a closing brace that closes no block";
	return problem;
}

std::string CScriptReader::GetFirstProblem() const
{
	// The input may have ended before the first recorded error was met, or only after it.
	const bool stopFirst = m_Lexer->IsStopped() && (!m_HadError || m_Lexer->GetStopLine() < m_FirstError.line);
	// When both fall on the same line the recorded error is the one shown, as the comparison is
	// strict.
	if (stopFirst)
		return GetFileName() + ":" + std::to_string(m_Lexer->GetStopLine()) + ": " + m_Lexer->GetStopReason();
	if (m_HadError)
		return GetFileName() + ":" + std::to_string(m_FirstError.line) + ": " + m_FirstError.message + " \"" + m_FirstError.token + "\"";
	if (m_UnclosedLine != 0)
		return GetFileName() + ":" + std::to_string(m_UnclosedLine) + ": the file ends inside a block";
	return std::string();
}

void CScriptReader::ClearErrors()
{
	// m_HadError and m_FirstError stay set, so GetFirstProblem can still name the first error
	// after ReportErrors has emptied the list.
	m_Errors.clear();
}

void CScriptReader::ReportErrors()
{
	// One error a line; the tokens, read from outside, show their control characters as escapes.
	std::string text;
	for (const CScriptError& error : m_Errors)
		text += CLog::EscapeControls(error.GetText()) + '\n';
	CLog("persistent", __LINE__, LOG_VANTOR_ERROR)
		<< "Error: \"" << SLogLines{text} << "\" in file: \"" << GetFileName() << "\" near line: " << GetLine() << "\n";
	ClearErrors();
}

void CScriptReader::AddError(const char* message, const std::string& token)
{
	// The first error is kept apart from the list, which stops growing at MAX_ERRORS and is
	// emptied with each report.
	if (!m_HadError)
		m_FirstError = CScriptError { message, GetLine(), token };
	m_HadError = true;
	if (m_Errors.size() < MAX_ERRORS)
		m_Errors.push_back(CScriptError { message, GetLine(), token });
}

// When the input ends right after a key, the read returns false but the key can still be asked
// for.
void CScriptReader::TakeEndingKey()
{
	if (m_Statement.key.type == TOKEN_NONE)
		return;
	m_Key.type = m_Statement.key.type;
	m_KeyPending = true;
	// An empty view replaces the value, or the previous statement's value would seem to belong to
	// this key.
	SetValue(CLexer::STokenView());
}

bool CScriptReader::FinishBlockStatement(CLexer::EViewRead read)
{
	switch (read)
	{
	case CLexer::VIEW_READ:
		TakeStatementView();
		return true;
	case CLexer::VIEW_BLOCK_END:
		return false;
	case CLexer::VIEW_ENDED:
		TakeEndingKey();
		return false;
	case CLexer::VIEW_NOT_TAKEN:
		break;
	}
	// The test for the block's end must come first, as ReadStatement would take a closing brace
	// for a key.
	return !m_Lexer->AtBlockEnd() && ReadStatement();
}

bool CScriptReader::ReadStatement()
{
	if (IsStopRequested())
		return false;
	switch (m_Lexer->ReadStatementView(m_Statement))
	{
	case CLexer::VIEW_READ:
		TakeStatementView();
		return true;
	case CLexer::VIEW_ENDED:
		TakeEndingKey();
		return false;
	case CLexer::VIEW_NOT_TAKEN:
	case CLexer::VIEW_BLOCK_END:
		break;
	}
	// A view left from the last statement must not stay pending, or its text could replace what is
	// read below.
	m_KeyPending = false;
	m_ValuePending = false;
	if (!m_Lexer->Next())
		return false;
	m_Key.type = m_Lexer->GetToken().type;
	// The token after the key replaces the tokenizer's text at once, so the key can take it.
	m_Lexer->TakeTokenText(m_Key.text);
	if (m_Key.type == TOKEN_OPEN_BRACE)
	{
		// An unnamed block, as in a list of records: it is its own value, so skipping it skips the block.
		m_HasEquals = false;
		m_Value = m_Key;
		return true;
	}
	m_HasEquals = m_Lexer->SkipEquals();
	if (!m_Lexer->Peek())
	{
		// The key stays set although the statement is reported as not read.
		m_Value = CToken();
		return false;
	}
	const int next = m_Lexer->GetToken().type;
	if (m_HasEquals && next == TOKEN_CLOSE_BRACE)
	{
		// The brace closes the enclosing block, not this statement.
		m_Value = CToken();
		return true;
	}
	// For example, "red blue" gives two statements with the keys "red" and "blue" and no values,
	// while "size {" takes the brace as its value even without an equals sign.
	if (!m_HasEquals && next != TOKEN_OPEN_BRACE)
	{
		// A bare value: the next token starts the next statement.
		m_Value = CToken();
		return true;
	}
	// Until now the token was only peeked at; this makes it the current one, so that TakeValue can
	// take its text.
	m_Lexer->Next();
	TakeValue();
	return true;
}

// The type is set at once and the text left in the view. The token number lets ReportMalformed
// tell later whether the lexer still stands at this value.
void CScriptReader::SetValue(const CLexer::STokenView& value)
{
	m_Value.type = value.type;
	m_Statement.value = value;
	m_ValuePending = true;
	m_ValueToken = m_Lexer->GetTokenNumber();
}

void CScriptReader::TakeText(CToken& token, std::string_view text, bool& pending)
{
	AssignText(token.text, text);
	pending = false;
}

void CScriptReader::TakeValue()
{
	m_ValuePending = false;
	m_Value.type = m_Lexer->GetToken().type;
	m_Lexer->TakeTokenText(m_Value.text);
	m_ValueToken = m_Lexer->GetTokenNumber();
}

bool CScriptReader::NestedTooDeep()
{
	return m_Lexer->Stop("Blocks nested deeper than " + std::to_string(MAX_DEPTH));
}

bool CScriptReader::StopIfRequested()
{
	if (!CStopRequest::IsRaised())
		return false;
	// Stopping the lexer records the reason and the line, which GetFirstProblem then reports.
	m_Lexer->Stop("the read was stopped: the program is asked to end");
	return true;
}

// Reads on until the given number of open blocks have closed, the last closing brace included.
// After the first brace of "{ b { c } }", open goes from 1 to 2, back to 1 and then to 0.
void CScriptReader::SkipToBlockEnd(int open)
{
	while (open > 0)
	{
		if (IsStopRequested() || !m_Lexer->Next())
		{
			NoteUnclosedBlock();
			return;
		}
		const int type = m_Lexer->GetToken().type;
		if (type == TOKEN_OPEN_BRACE)
		{
			// Blocks already entered count together with those being skipped, so skipping obeys
			// the same limit as reading: at depth 3, a second open block makes 5.
			if (m_Depth + ++open > MAX_DEPTH)
			{
				m_Lexer->Stop("Blocks nested deeper than " + std::to_string(MAX_DEPTH));
				return;
			}
		}
		else if (type == TOKEN_CLOSE_BRACE)
		{
			--open;
		}
	}
}

void CScriptReader::SkipValue()
{
	// Any other value was consumed with its statement, so nothing is left to skip.
	if (m_Value.type == TOKEN_OPEN_BRACE)
		SkipToBlockEnd(1);
}

void CScriptReader::SkipUnexpected()
{
	// The error takes the current line, so it is recorded before the skip moves the lexer to the
	// end of the block.
	AddError("Unexpected", GetKey().text);
	SkipValue();
}

bool CScriptReader::SkipBlock()
{
	if (m_Value.type != TOKEN_OPEN_BRACE)
		return false;
	SkipToBlockEnd(1);
	// True only when the skip ended at a closing brace, not when the input ran out or the lexer
	// was stopped.
	return m_Lexer->GetToken().type == TOKEN_CLOSE_BRACE && !m_Lexer->IsStopped();
}

// Returns false so that a reader can end with it: the value is converted, or the error is recorded
// and the call fails.
bool CScriptReader::ReportMalformed()
{
	// While the tokenizer still stands at the statement's value, the value holds its text.
	const bool atValue = m_Lexer->GetTokenNumber() == m_ValueToken;
	AddError("Malformed", atValue ? std::string(GetValueText()) : m_Lexer->GetToken().text);
	return false;
}

bool CScriptReader::ReadInt(int& out)
{
	return CToken::ParseInt(GetValueText(), out) || ReportMalformed();
}

bool CScriptReader::ReadUnsigned(uint32_t& out)
{
	// strtoull needs a terminated text, which a view need not be.
	const std::string text(GetValueText());
	const char* start = text.c_str();
	char* end = nullptr;
	const unsigned long long value = std::strtoull(start, &end, 10);
	if (end == start)
		return ReportMalformed();
	// Text after the digits is ignored and only the low 32 bits are kept: "12abc" gives 12,
	// 4294967297 gives 1 and "-1" gives 4294967295.
	out = static_cast<uint32_t>(value);
	return true;
}

bool CScriptReader::ReadUnsignedShort(uint16_t& out)
{
	uint32_t value = 0;
	const bool ok = ReadUnsigned(value);
	// Unlike ReadUnsigned, a failure sets the output to 0. Larger numbers lose their upper bits:
	// 70000 gives 4464.
	out = ok ? static_cast<uint16_t>(value) : 0;
	return ok;
}

bool CScriptReader::ReadDigit(uint8_t& out)
{
	const std::string_view text = GetValueText();
	if (text.empty())
		return ReportMalformed();
	// Only the first byte counts, so "42" gives 4.
	out = static_cast<uint8_t>(text[0] - '0');
	return true;
}

// A word other than the two is malformed and leaves the output as it was.
bool CScriptReader::ReadBool(bool& out)
{
	const std::string_view text = GetValueText();
	if (CKeywordIndex::SameWord(text, "yes"))
		out = true;
	else if (CKeywordIndex::SameWord(text, "no"))
		out = false;
	else
		return ReportMalformed();
	return true;
}

bool CScriptReader::ReadFloat(float& out)
{
	return CToken::ToFloat(GetValueText(), out) || ReportMalformed();
}

bool CScriptReader::ReadFixedPoint(CFixedPoint& out)
{
	int raw = 0;
	const std::string_view text = GetValueText();
	// The binary form holds the raw fixed-point number as an integer; the text form has to be
	// parsed as a decimal.
	const bool ok = m_Binary ? CToken::ParseInt(text, raw) : CToken::ParseFixedPoint(text, raw);
	if (!ok)
		return ReportMalformed();
	out = CFixedPoint::FromRaw(raw);
	return true;
}

// Fails only when the value is no block. A bad member is recorded and the rest still read, and a
// missing one counts as 0.
bool CScriptReader::ReadId(CIdPair& out)
{
	if (m_Value.type != TOKEN_OPEN_BRACE)
		return ReportMalformed();
	uint32_t id = 0;
	uint32_t type = 0;
	while (ReadBlockStatement())
	{
		// A statement without a value is malformed with the token that follows it, as read token by token.
		if (m_Value.type == TOKEN_NONE)
			m_ValueToken = m_Lexer->GetTokenNumber() - 1;
		switch (m_Key.type)
		{
		case KEYWORD_ID:
			ReadUnsigned(id);
			break;
		case KEYWORD_IDTYPE:
		case KEYWORD_TYPE:
		{
			uint16_t shortType = 0;
			ReadUnsignedShort(shortType);
			type = shortType;
			break;
		}
		// Accepted without an error, but its value is not kept.
		case KEYWORD_MACHINEID:
			break;
		default:
			ReportMalformed();
			SkipValue();
			break;
		}
	}
	// The statement loop stops in front of the closing brace, which is consumed here.
	m_Lexer->Next();
	out = CIdPair(type, id);
	return true;
}

bool CScriptReader::ReadDate(CDate& out)
{
	return CDate::TryParse(GetValueText(), out) || ReportMalformed();
}

bool CScriptReader::ReadKeyDate(CDate& out)
{
	const std::string& text = GetKey().text;
	if (!CDate::TryParse(text, out))
	{
		// Recorded directly, since ReportMalformed would name the value and not the key.
		AddError("Malformed", text);
		return false;
	}
	return true;
}

bool CScriptReader::ReadString(std::string& out, bool multiLine)
{
	const std::string_view text = GetValueText();
	if (!multiLine && HasLineFeed(text))
	{
		// A refused text still changes the output: the caller gets the placeholder and not its old
		// string.
		out = UNREADABLE_STRING;
		return ReportMalformed();
	}
	AssignText(out, text);
	return true;
}

// Reads a fixed count of numbers straight from the lexer: "{ 1 2 3 }" without keys, "{ x = 1 y = 2
// }" with them. The floats flag picks the array that is written, and the other may be null. Wrong
// tokens are recorded but do not end the read; false means no block or the end of the input.
bool CScriptReader::ReadSmallBlock(const int* keys, int count, bool floats, float* floatsOut, int* intsOut)
{
	if (m_Value.type != TOKEN_OPEN_BRACE)
		return ReportMalformed();
	auto nextToken = [this]() -> const CToken* {
		return m_Lexer->Next() ? &m_Lexer->GetToken() : nullptr;
	};
	for (int i = 0; i < count; ++i)
	{
		const CToken* token = nullptr;
		if (keys)
		{
			if (!(token = nextToken()))
				return false;
			if (token->type == TOKEN_CLOSE_BRACE)
				return ClosedTooEarly();
			// Keys are checked by position and the number is stored by position too: "{ y = 1 x =
			// 2 }" read as a point records two errors and gives x 1 and y 2.
			if (token->type != keys[i])
				ReportMalformed();
			if (!(token = nextToken()))
				return false;
			if (token->type != TOKEN_EQUALS)
				ReportMalformed();
		}
		if (!(token = nextToken()))
			return false;
		if (token->type == TOKEN_CLOSE_BRACE)
			return ClosedTooEarly();
		if (!IsNumber(token->type))
			ReportMalformed();
		const bool converted = floats ? token->ToFloat(floatsOut[i]) : token->ParseInt(intsOut[i]);
		if (!converted)
			ReportMalformed();
	}
	const CToken* token = nextToken();
	if (!token)
		return false;
	if (token->type != TOKEN_CLOSE_BRACE)
	{
		ReportMalformed();
		// A surplus opening brace adds a second open block: in "{ 1 2 3 { 4 } }" two closing
		// braces must pass before the next statement.
		SkipToBlockEnd(token->type == TOKEN_OPEN_BRACE ? 2 : 1);
	}
	return true;
}

bool CScriptReader::ClosedTooEarly()
{
	ReportMalformed();
	// True because the block's own brace has been consumed and the next statement can follow;
	// outputs not reached keep their values.
	return true;
}

bool CScriptReader::ReadVector3(float out[3])
{
	return ReadSmallBlock(nullptr, 3, true, out, nullptr);
}

bool CScriptReader::ReadVector4(float out[4])
{
	return ReadSmallBlock(nullptr, 4, true, out, nullptr);
}

bool CScriptReader::ReadPoint(int& x, int& y)
{
	static const int keys[] = { KEYWORD_X, KEYWORD_Y };
	// Starts from the caller's values, so "{ x = 5 }" changes x and leaves y alone, though the
	// short block is recorded as malformed.
	int values[2] = { x, y };
	const bool result = ReadSmallBlock(keys, 2, false, nullptr, values);
	x = values[0];
	y = values[1];
	return result;
}

bool CScriptReader::ReadPointF(float& x, float& y)
{
	static const int keys[] = { KEYWORD_X, KEYWORD_Y };
	float values[2] = { x, y };
	const bool result = ReadSmallBlock(keys, 2, true, values, nullptr);
	x = values[0];
	y = values[1];
	return result;
}

void CScriptReader::ReadObject(CPersistent& object)
{
	if (m_Value.type != TOKEN_OPEN_BRACE)
	{
		ReportMalformed();
		return;
	}
	object.Read(*this);
}

bool CScriptReader::ReadFactoryObject(CPersistent*& out, CObjectFactory& factory)
{
	if (!ReadStatement())
		return false;
	CPersistent* object = factory.Create(*this, m_Key.type);
	// No object is no error here: the default factory has already reported the key and skipped its
	// value.
	if (!object)
		return false;
	// Handed out before the object reads its block, so errors inside it do not change the result.
	out = object;
	ReadObject(*object);
	return true;
}

bool CScriptReader::ReadByteBuffer(CByteBuffer& buffer)
{
	if (m_Value.type != TOKEN_OPEN_BRACE)
		return ReportMalformed();
	std::string text;
	while (m_Lexer->Peek() && m_Lexer->GetToken().type != TOKEN_CLOSE_BRACE)
	{
		m_Lexer->Next();
		const CToken& piece = m_Lexer->GetToken();
		// Unlike in other lists, an inner block is not skipped but stops the whole read.
		if (piece.type == TOKEN_OPEN_BRACE)
			return m_Lexer->Stop("Block inside base64 text");
		if (piece.text.find('\n') != std::string::npos)
		{
			ReportMalformed();
			text += UNREADABLE_STRING;
		}
		else
		{
			text += piece.text;
		}
	}
	m_Lexer->Next();
	// The pieces are joined first and decoded once, so a group of base64 characters may be split
	// between two strings.
	if (!buffer.AppendBase64(text))
		return m_Lexer->Stop("Broken base64 text");
	return true;
}

// Makes the next list element the current value. False means that the closing brace has been
// consumed or the read has ended. Inner blocks are recorded as malformed and passed over, first
// through views and, where the lexer gives none, through tokens.
bool CScriptReader::NextListElement()
{
	if (IsStopRequested())
		return false;
	for (;;)
	{
		CLexer::STokenView element;
		const CLexer::EViewRead read = m_Lexer->ReadTokenView(element);
		if (read == CLexer::VIEW_NOT_TAKEN)
			break;
		if (read == CLexer::VIEW_ENDED || element.type == TOKEN_CLOSE_BRACE)
			return false;
		SetValue(element);
		if (element.type != TOKEN_OPEN_BRACE)
			return true;
		ReportMalformed();
		SkipToBlockEnd(1);
	}
	// Peeking keeps the closing brace from becoming an element; it is consumed after the loop.
	while (m_Lexer->Peek() && m_Lexer->GetToken().type != TOKEN_CLOSE_BRACE)
	{
		m_Lexer->Next();
		m_ValuePending = false;
		m_Value = m_Lexer->GetToken();
		if (m_Value.type != TOKEN_OPEN_BRACE)
			return true;
		ReportMalformed();
		SkipToBlockEnd(1);
	}
	m_Lexer->Next();
	return false;
}

// Numbers come from the lexer in runs and pass through convert. An element that ended a run
// becomes the current value, and readOther must append it by itself.
template<class T, class Convert, class ReadOther>
void CScriptReader::ReadNumberList(std::vector<T>& out, CLexer::ENumberKind kind, Convert convert, ReadOther readOther)
{
	// Long lists are read a run at a time, so that a stop request still ends the read within a moment.
	constexpr size_t RUN = 256;
	int values[RUN];
	for (;;)
	{
		if (IsStopRequested())
			return;
		CLexer::STokenView element;
		size_t count = 0;
		const CLexer::EListRead read = m_Lexer->ReadNumberListView(kind, values, RUN, count, element);
		// The run goes in before the element that ended it, which keeps the list in order: with 1
		// and 2 in the run, out grows by two here and readOther adds the third.
		if (count > 0)
		{
			const size_t at = out.size();
			out.resize(at + count);
			for (size_t i = 0; i < count; ++i)
				out[at + i] = convert(values[i]);
		}
		switch (read)
		{
		// The buffer is full but the list goes on, so the loop tests for a stop request and reads
		// another run.
		case CLexer::LIST_FULL:
			break;
		case CLexer::LIST_CLOSED:
		case CLexer::LIST_ENDED:
			return;
		case CLexer::LIST_ELEMENT:
			SetValue(element);
			if (element.type == TOKEN_OPEN_BRACE)
			{
				ReportMalformed();
				SkipToBlockEnd(1);
				break;
			}
			readOther();
			break;
		case CLexer::LIST_NOT_TAKEN:
			// One element is fetched the slower way, then the loop tries a run again.
			if (!NextListElement())
				return;
			readOther();
			break;
		}
	}
}

void CScriptReader::ReadIntList(std::vector<int>& out)
{
	ReadNumberList(out, CLexer::NUMBER_INT, [](int value) { return value; }, [&] {
		int value = 0;
		if (!CToken::ParseInt(GetValueText(), value))
			ReportMalformed();
		// A malformed element is recorded and still adds an entry, so later elements keep their
		// positions.
		out.push_back(value);
	});
}

void CScriptReader::ReadFloatList(std::vector<float>& out)
{
	while (NextListElement())
	{
		float value = 0.0f;
		if (!CToken::ToFloat(GetValueText(), value))
			ReportMalformed();
		out.push_back(value);
	}
}

void CScriptReader::ReadUShortList(std::vector<uint16_t>& out)
{
	while (NextListElement())
	{
		const std::string text(GetValueText());
		unsigned long value = 0;
		if (std::sscanf(text.c_str(), "%lu", &value) != 1)
		{
			ReportMalformed();
			value = 0;
		}
		// Only the low 16 bits are kept: 65540 gives 4.
		out.push_back(static_cast<uint16_t>(value & 0xFFFFu));
	}
}

void CScriptReader::ReadFixedPointList(std::vector<CFixedPoint>& out)
{
	// Both forms deliver raw fixed-point numbers, so one conversion serves them; only the way the
	// lexer parses them differs.
	ReadNumberList(out, m_Binary ? CLexer::NUMBER_INT : CLexer::NUMBER_FIXED_POINT, [](int raw) { return CFixedPoint::FromRaw(raw); }, [&] {
		CFixedPoint value;
		// A failure is already recorded by the call, and the entry is added all the same.
		ReadFixedPoint(value);
		out.push_back(value);
	});
}

void CScriptReader::ReadStringList(std::vector<std::string>& out)
{
	while (NextListElement())
	{
		std::string text;
		// The result is not tested: a refused text adds its placeholder, so the list has an entry
		// for each element.
		ReadString(text);
		out.push_back(std::move(text));
	}
}
