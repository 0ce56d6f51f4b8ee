// Reads the data language one statement at a time for the member readers of persistent objects, and
// collects the errors found on the way. Works the same on the text and the binary token form.
#pragma once

#include "core/StopRequest.h"
#include "script/Lexer.h"
#include "script/Token.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CByteBuffer;
class CDate;
class CFixedPoint;
class CIdPair;
class CObjectFactory;
class CPersistent;

// One error found while reading: "Unexpected" or "Malformed", where, and the token it concerns.
struct CScriptError
{
	std::string message;
	int line = 0;
	std::string token;

	std::string GetText() const;
};

class CScriptReader
{
public:
	// The deepest nesting of blocks read; deeper input ends the read.
	static constexpr int MAX_DEPTH = 128;
	// Errors kept per object; further ones only mark the reader as failed.
	static constexpr size_t MAX_ERRORS = 1000;

	CScriptReader(CLexer* lexer, std::string fileName, bool ownsLexer);
	virtual ~CScriptReader();
	CScriptReader(const CScriptReader&) = delete;
	CScriptReader& operator=(const CScriptReader&) = delete;

	CLexer& GetLexer() const { return *m_Lexer; }
	// The name of the file the tokenizer reads.
	const std::string& GetFileName() const { return m_Lexer->GetFileName(); }
	// The name given at construction, kept by objects that remember where they came from.
	const std::string& GetSourceName() const { return m_SourceName; }
	int GetLine() const { return m_Lexer->GetLine(); }

	bool IsOk() const { return m_Errors.empty(); }
	bool HadError() const { return m_HadError; }
	// True once hostile or broken input ended the read.
	bool IsStopped() const { return m_Lexer->IsStopped(); }
	// From now on the read ends, as at broken input, once the program is asked to end: long reads such
	// as a saved game's stop within a moment.
	void EndOnStopRequest() { m_EndsOnStopRequest = true; }
	std::string GetErrorText() const;
	void ClearErrors();
	// Logs the errors collected so far, with the file and line the read stands at, and clears them.
	void ReportErrors();
	const std::vector<CScriptError>& GetErrors() const { return m_Errors; }
	// The first thing that went wrong in this read, an error recorded, the input ended for good or
	// inside a block, as "file:line: what"; it stays when the errors are reported and cleared. Empty
	// while nothing did.
	std::string GetFirstProblem() const;
	// Reads the whole input into the object as a top-level object, and gives the first problem of the
	// read: GetFirstProblem, or a closing brace that closes no block with input after it. Empty for none.
	std::string ReadTopLevel(CPersistent& object);

	// The current statement: its key, and its value (a single token or the "{" of a nested block).
	// A key without "=" is a bare value: its value has type 0.
	bool ReadStatement();
	// The next statement of the block the reader stands in, as the tokenizer's AtBlockEnd and then
	// ReadStatement read it: false at the closing brace or the end of the input (neither consumed),
	// or where ReadStatement is false.
	bool ReadBlockStatement()
	{
		// A stop request is met where ReadStatement meets it.
		if (m_EndsOnStopRequest && CStopRequest::IsRaised())
			return FinishBlockStatement(CLexer::VIEW_NOT_TAKEN);
		const CLexer::EViewRead read = m_Lexer->ReadBlockStatementView(m_Statement);
		if (read != CLexer::VIEW_READ)
			return FinishBlockStatement(read);
		TakeStatementView();
		return true;
	}
	const CToken& GetKey() const
	{
		if (m_KeyPending)
			TakeText(m_Key, m_Statement.key.text, m_KeyPending);
		return m_Key;
	}
	bool HasEquals() const { return m_HasEquals; }
	const CToken& GetValue() const
	{
		if (m_ValuePending)
			TakeText(m_Value, m_Statement.value.text, m_ValuePending);
		return m_Value;
	}
	// The numbers alone, and the value's text where it lies, for readers that need no token.
	int GetKeyType() const { return m_Key.type; }
	int GetValueType() const { return m_Value.type; }
	std::string_view GetValueText() const { return m_ValuePending ? m_Statement.value.text : std::string_view(m_Value.text); }

	// Skips the value of the current statement: a nested block is skipped whole, exactly to its "}".
	void SkipValue();
	// Records the key as "Unexpected" and skips its value.
	void SkipUnexpected();
	// Skips the block whose "{" is the current value without recording anything; false when the
	// value is not "{" or the input ends inside the block.
	bool SkipBlock();
	// Records "Malformed" for the tokenizer's current token; returns false.
	bool ReportMalformed();
	// Notes that the input ended inside a block. Reading goes on as at a closing brace, and no error
	// is recorded; the first problem names it when nothing went wrong before.
	void NoteUnclosedBlock();

	bool ReadInt(int& out);
	bool ReadUnsigned(uint32_t& out);
	bool ReadUnsignedShort(uint16_t& out);
	bool ReadDigit(uint8_t& out);
	bool ReadBool(bool& out);
	bool ReadFloat(float& out);
	bool ReadFixedPoint(CFixedPoint& out);
	bool ReadString(std::string& out, bool multiLine = false);
	// The value as a date of the calendar: year.month.day with an optional hour. Any other value is
	// recorded as "Malformed" and leaves the date as it was.
	bool ReadDate(CDate& out);
	// The same for the key, the date of a dated block.
	bool ReadKeyDate(CDate& out);
	bool ReadId(CIdPair& out);

	bool ReadVector3(float out[3]);
	bool ReadVector4(float out[4]);
	bool ReadPoint(int& x, int& y);
	bool ReadPointF(float& x, float& y);

	// Reads the block whose "{" is the current value into the object.
	void ReadObject(CPersistent& object);
	// Reads a statement and has the factory create an object for its key, which then reads its block.
	bool ReadFactoryObject(CPersistent*& out, CObjectFactory& factory);
	// Reads the base64 text of the current block and appends the decoded bytes to the buffer.
	bool ReadByteBuffer(CByteBuffer& buffer);

	// Lists: called after the statement's "{"; each reads to the block's "}" and consumes it.
	void ReadIntList(std::vector<int>& out);
	void ReadFloatList(std::vector<float>& out);
	// Unsigned numbers keeping their low 16 bits (65537 gives 1); a token that is no number gives 0, "Malformed".
	void ReadUShortList(std::vector<uint16_t>& out);
	void ReadFixedPointList(std::vector<CFixedPoint>& out);
	void ReadStringList(std::vector<std::string>& out);
	// A block of records, each its own block, read with its persistent Read.
	template<class T>
	void ReadObjectList(std::vector<T>& out);

	// Counts one more open block; false, ending the read, when the input nests too deep.
	bool EnterBlock()
	{
		if (m_Depth >= MAX_DEPTH)
			return NestedTooDeep();
		++m_Depth;
		return true;
	}
	void LeaveBlock() { --m_Depth; }

private:
	void AddError(const char* message, const std::string& token);
	// A small block closed before all its values: recorded, and the block is done.
	bool ClosedTooEarly();
	// Ends the read at a block nested deeper than MAX_DEPTH; returns false.
	bool NestedTooDeep();
	bool ReadSmallBlock(const int* keys, int count, bool floats, float* floatsOut, int* intsOut);
	// Consumes tokens up to the "}" that closes the block the reader stands in.
	void SkipToBlockEnd(int open);
	// Ends the read, as at broken input, when it ends on the stop request and the request is raised.
	bool IsStopRequested() { return m_EndsOnStopRequest && StopIfRequested(); }
	// Ends the read when the stop request is raised.
	bool StopIfRequested();
	// Takes the tokenizer's current token as the statement's value.
	void TakeValue();
	// The tokens of a statement the tokenizer read where it lies get their texts when asked for.
	static void TakeText(CToken& token, std::string_view text, bool& pending);
	void SetValue(const CLexer::STokenView& value);
	// Takes the statement the tokenizer read where it lies; its texts stay in m_Statement until asked for.
	void TakeStatementView()
	{
		m_Key.type = m_Statement.key.type;
		m_Value.type = m_Statement.value.type;
		m_HasEquals = m_Statement.equals;
		m_KeyPending = true;
		m_ValuePending = true;
		m_ValueToken = m_Lexer->GetTokenNumber();
	}
	// At the text's end, a last key without a value.
	void TakeEndingKey();
	// ReadBlockStatement where the tokenizer read no statement in place.
	bool FinishBlockStatement(CLexer::EViewRead read);
	// Makes the next element of a value list the current value; a nested block in the list is
	// recorded and skipped. At the list's end consumes its "}" and returns false.
	bool NextListElement();
	// Reads a list of numbers to its "}": runs of numbers of the kind in one go; any other element is made
	// the current value and handed to readOther, which reads it as NextListElement's callers do.
	template<class T, class Convert, class ReadOther>
	void ReadNumberList(std::vector<T>& out, CLexer::ENumberKind kind, Convert convert, ReadOther readOther);

	std::vector<CScriptError> m_Errors;
	bool m_HadError = false;
	CScriptError m_FirstError;
	int m_UnclosedLine = 0;
	CLexer* m_Lexer;
	mutable CToken m_Key;
	bool m_HasEquals = false;
	mutable CToken m_Value;
	// While pending, the texts of the key and the value are not yet copied into them: they are those of
	// m_Statement, which the tokenizer keeps.
	mutable bool m_KeyPending = false;
	mutable bool m_ValuePending = false;
	CLexer::SStatementView m_Statement;
	// The tokenizer's token number when the value took its text.
	uint32_t m_ValueToken = 0;
	std::string m_SourceName;
	bool m_OwnsLexer;
	// Whether the tokenizer reads the binary token form.
	bool m_Binary;
	int m_Depth = 0;
	bool m_EndsOnStopRequest = false;
};

template<class T>
void CScriptReader::ReadObjectList(std::vector<T>& out)
{
	while (m_Lexer->Peek())
	{
		const int type = m_Lexer->GetToken().type;
		if (type == TOKEN_CLOSE_BRACE)
			break;
		m_Lexer->Next();
		if (type != TOKEN_OPEN_BRACE)
		{
			ReportMalformed();
			continue;
		}
		T record;
		record.Read(*this);
		out.push_back(record);
	}
	m_Lexer->Next();
}
