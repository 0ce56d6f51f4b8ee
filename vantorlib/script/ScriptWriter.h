// Writes values and persistent objects in the data language, as text for people and files or in the
// binary token form for network packets; the same calls produce either form. The text form gathers in the writer
// and goes to the file in large pieces; whenever a call of the writer returns to its caller, the file holds
// everything written so far.
#pragma once

#include "script/Token.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

class CByteBuffer;
class CFile;
class CFixedPoint;
class CIdPair;
class CPersistent;

class CScriptWriter
{
public:
	// A new disc file: binary token form, UTF-16 text or 8-bit text.
	CScriptWriter(const std::string& fileName, bool wide, bool binary, int startDepth);
	// An open file; the binary form is written exactly when the file is binary.
	CScriptWriter(CFile* file, bool ownsFile);
	virtual ~CScriptWriter();
	CScriptWriter(const CScriptWriter&) = delete;
	CScriptWriter& operator=(const CScriptWriter&) = delete;

	bool IsBinary() const { return m_Binary; }
	int GetDepth() const { return m_Depth; }
	void SetDepth(int depth) { m_Depth = depth; }
	// The file, holding everything written so far: a caller may write to it directly.
	CFile* GetFile();
	// A writer whose bytes only make a checksum of the synchronised state: what a single machine keeps for itself
	// (the computer player's notes on its units) is left out.
	bool IsForChecksum() const { return m_ForChecksum; }
	void SetForChecksum(bool forChecksum) { m_ForChecksum = forChecksum; }

	void WriteTokenValue(const CToken& token);
	// The token with that number and the keyword registry's text for it.
	void WriteToken(int number);
	void WriteTabs(int count);
	void Indent();
	void WriteKey(int keyword);
	void WriteTokenRepeated(int count, const CToken& token);
	void BeginBlock(bool inlineBlock);
	void EndBlock(bool inlineBlock);

	void WriteInt(int keyword, int value);
	void WriteUnsigned(int keyword, uint32_t value);
	void WriteFloat(int keyword, float value);
	void WriteFixedPoint(int keyword, const CFixedPoint& value);
	void WriteBool(int keyword, bool value);
	void WriteString(int keyword, std::string_view value);
	void WriteQuotedString(std::string_view value);
	void WriteKeywordValue(int keyword, int value);

	// Statements whose key is free text rather than a keyword.
	void WriteNamedObject(std::string_view key, const CPersistent& object);
	void WriteNamedFixedPoint(std::string_view key, const CFixedPoint& value);

	void WriteObject(int keyword, const CPersistent& object);
	void WriteObjectValue(const CPersistent& object);
	// The object's members without an opening brace, closed by a brace of their own.
	void WriteTopLevel(const CPersistent& object);
	// The object's members with no brace at all: a file that is one object, as saved games are.
	void WriteRootObject(const CPersistent& object);
	void WriteIdBlock(const CIdPair& id);
	void WriteId(int keyword, const CIdPair& id);
	void WriteSize(int x, int y);
	void WriteByteBuffer(int keyword, const CByteBuffer& buffer);

	// Lists under a key; an empty list writes nothing, not even the key.
	void WriteIntList(int keyword, const std::vector<int>& values, bool inlineBlock);
	void WriteStringList(int keyword, const std::vector<std::string>& values, bool inlineBlock);
	// Each number written "%f".
	void WriteFloatList(int keyword, const std::vector<float>& values, bool inlineBlock);
	// Records of any persistent class, each written as its own block.
	template<class T>
	void WriteObjectList(int keyword, const std::vector<T>& records);

	// The text form of a string value: as it is when it reads back as one word, otherwise quoted,
	// with each quote character inside doubled.
	static std::string ToTextWord(std::string_view text);
	// The text between double quotes, each quote character inside doubled.
	static std::string Quote(std::string_view text);

private:
	// Each public call that writes holds one: when the outermost returns, the gathered text goes to the file.
	class CCall
	{
	public:
		explicit CCall(CScriptWriter& writer)
			: m_Writer(writer)
		{
			if (m_Writer.m_Calls++ == 0 && !m_Writer.m_Binary)
				m_Writer.m_OuterExceptions = std::uncaught_exceptions();
		}
		// A call left by an exception leaves its text unwritten: the file failed or the write was broken off.
		~CCall() noexcept(false)
		{
			if (--m_Writer.m_Calls == 0 && !m_Writer.m_Text.empty() && std::uncaught_exceptions() == m_Writer.m_OuterExceptions)
				m_Writer.FlushText();
		}
		CCall(const CCall&) = delete;
		CCall& operator=(const CCall&) = delete;

	private:
		CScriptWriter& m_Writer;
	};

	// Text form: the bytes gathered for the file, sent on when they fill a piece.
	void PutText(std::string_view text)
	{
		m_Text.append(text);
		if (m_Text.size() >= TEXT_PIECE)
			FlushText();
	}
	void PutChar(char c)
	{
		m_Text.push_back(c);
		if (m_Text.size() >= TEXT_PIECE)
			FlushText();
	}
	// The text between double quotes, each quote character inside doubled.
	void PutQuoted(std::string_view text);
	void PutInt(int value);
	void FlushText();

	void WriteNewline();
	void WriteSpaceInText();
	// A string cut to what a token holds: a string token in the binary form, a word or quoted text otherwise.
	void WriteWord(std::string_view text);
	void WriteFreeKey(std::string_view key);
	// Text form: the script decimal; binary form: the raw integer, value times 1000.
	void WriteFixedPointValue(const CFixedPoint& value);
	void WriteBinaryToken(const CToken& token);
	// A token number and the value's lowest size bytes, low byte first.
	void WriteBinaryValue(int type, uint64_t value, int size);
	void WriteBinaryString(std::string_view text);
	// Whether the token's binary form is its number alone (a key then goes out with its "=" in one piece).
	bool IsPlainBinaryToken(int number) const;
	// A whole statement of a plain key and one value, binary form, in one piece; false, writing nothing, for any
	// other form or key.
	bool WriteBinaryStatement(int keyword, int type, uint64_t value, int size);
	void WriteIntValue(int value);
	// Whether the binary form of a token with this number carries a value after it.
	static bool CarriesValue(int number);
	// Line ends, tabs and spaces: the text form's layout, left out of the binary form.
	static bool IsLayout(int number);

	static constexpr std::size_t TEXT_PIECE = 64 * 1024;

	int m_Depth;
	CFile* m_File;
	bool m_Binary;
	bool m_OwnsFile;
	bool m_ForChecksum = false;
	// Public calls under way, and the exceptions under way when the outermost began.
	int m_Calls = 0;
	int m_OuterExceptions = 0;
	std::string m_Text;
};

template<class T>
void CScriptWriter::WriteObjectList(int keyword, const std::vector<T>& records)
{
	if (records.empty())
		return;
	const CCall call(*this);
	WriteKey(keyword);
	BeginBlock(false);
	for (const T& record : records)
	{
		record.Write(*this);
		WriteSpaceInText();
	}
	EndBlock(false);
}
