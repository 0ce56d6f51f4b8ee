/*
 * Turns typed statements, lists and persistent objects into readable script text or compact
 * tokens, a form fixed once the writer is built. In the binary form a plain keyword and its value
 * go to the file as one run of bytes; text collects in m_Text until a piece is full or the
 * outermost call ends. CCall counts nested calls, so an object's Write can call back into the
 * writer without a file write per value. BeginBlock and EndBlock must pair up, because indentation
 * and the brace-less top level both hang on the shared m_Depth.
 */
#include "script/ScriptWriter.h"

#include "core/ByteBuffer.h"
#include "core/DiscFile.h"
#include "core/FixedPoint.h"
#include "core/IdPair.h"
#include "core/File.h"
#include "core/Log.h"
#include "script/Keywords.h"
#include "script/KeywordRegistry.h"
#include "script/Persistent.h"
#include "script/ScriptCharacters.h"

#include <algorithm>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
	// Base64 text of a byte buffer is written in pieces of this many characters.
	constexpr size_t BASE64_PIECE = 254;

	void PutLittleEndian(uint8_t* out, uint64_t value, int size)
	{
		// The shifts fix the byte order whatever the machine's own is: 0x0102 with size 2 gives
		// 02, 01. Size 0 writes nothing.
		for (int i = 0; i < size; ++i)
			out[i] = static_cast<uint8_t>(value >> (8 * i));
	}

	// A value with 15 fraction bits as text with five decimals.
	std::string LongFloatText(const std::string& raw)
	{
		const int64_t value = std::strtoll(raw.c_str(), nullptr, 10);
		// Negating as unsigned keeps the lowest 64-bit number defined, where negating it as signed
		// would overflow.
		const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
		char fraction[16];
		// The largest fraction, 32767/32768, prints as 0.99997, so rounding cannot carry into the
		// whole part and the two characters skipped below are the zero and the point. Raw 49152
		// gives whole 1 and fraction 16384/32768: "1.50000".
		std::snprintf(fraction, sizeof(fraction), "%.5f", static_cast<double>(magnitude & 0x7FFF) / 32768.0);
		// The sign goes in separately because a whole part of 0 would lose it: raw -16384 gives
		// "-0.50000".
		std::string text = value < 0 ? "-" : "";
		text += std::to_string(static_cast<int32_t>(magnitude >> 15));
		text += '.';
		text += fraction + 2;
		return text;
	}

	// The bytes of a few binary tokens gathered for the file in one piece: a statement of a keyword and a value
	// goes out at once rather than token by token.
	class CBinaryRun
	{
	public:
		// A token without a value.
		void Token(int number) { Value(number, 0, 0); }
		// A token number and the value's lowest size bytes, low byte first.
		void Value(int number, uint64_t value, int size)
		{
			// Room is not checked here, so callers must stay within the array: a key, "=" and an
			// 8-byte value take 2 + 2 + 10 = 14 of its 16 bytes.
			PutLittleEndian(m_Bytes + m_Size, static_cast<uint16_t>(number), 2);
			PutLittleEndian(m_Bytes + m_Size + 2, value, size);
			m_Size += 2 + size;
		}
		void PutInto(CFile& file) const { file.PutFirst(m_Bytes, m_Size); }

	private:
		// Room for a key, "=" and the widest value.
		uint8_t m_Bytes[16];
		int m_Size = 0;
	};

	// The text of a fixed-point value with its three decimals: "12.500", "-0.250", "-3.000".
	std::string_view FixedPointText(int raw, char (&buffer)[24])
	{
		const int whole = raw / 1000;
		// The remainder takes the sign of raw, so it is made positive for the digits: -250 gives
		// whole 0 and fraction 250.
		const int fraction = raw % 1000 < 0 ? -(raw % 1000) : raw % 1000;
		char* at = buffer;
		// From -999 to -1 the whole part is 0 and prints without a sign, so the minus is put by
		// hand; below that to_chars writes it.
		if (raw < 0 && whole == 0)
			*at++ = '-';
		at = std::to_chars(at, buffer + sizeof(buffer), whole).ptr;
		*at++ = '.';
		*at++ = static_cast<char>('0' + fraction / 100);
		*at++ = static_cast<char>('0' + fraction / 10 % 10);
		*at++ = static_cast<char>('0' + fraction % 10);
		// The view points into the caller's buffer and is good only as long as that buffer is.
		return std::string_view(buffer, static_cast<std::size_t>(at - buffer));
	}

	// A float as "%f" writes it.
	std::string_view FloatText(float value, char (&buffer)[64])
	{
		const int length = std::snprintf(buffer, sizeof(buffer), "%f", static_cast<double>(value));
		// snprintf returns the length it wanted, or a negative number on failure; the clamp keeps
		// the view inside the buffer either way. The largest float needs 47 characters with its
		// sign.
		return std::string_view(buffer, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof(buffer)) - 1)));
	}

	// Whether the text reads back as one word as it stands.
	bool IsPlainWord(std::string_view text)
	{
		// An empty word would vanish between its neighbours, so it has to be quoted.
		if (text.empty())
			return false;
		for (char c : text)
		{
			if (IsScriptSpace(c) || IsScriptDelimiter(c))
				return false;
		}
		return true;
	}

	// A string longer than a token holds cannot be read back whole: it is cut, and the cut is logged.
	std::string_view CutToToken(std::string_view text)
	{
		if (text.size() <= CToken::MAX_TEXT)
			return text;
		CLog("lexer", __LINE__, LOG_VANTOR_ERROR)
			<< "Error: string of " << text.size() << " characters cut to " << CToken::MAX_TEXT << std::endl;
		return text.substr(0, CToken::MAX_TEXT);
	}
}

// Binary takes precedence when wide is set too. The writer creates this file itself and therefore
// deletes it.
CScriptWriter::CScriptWriter(const std::string& fileName, bool wide, bool binary, int startDepth)
	: m_Depth(startDepth)
	, m_File(new CDiscFile(fileName, binary ? FILE_BINARY : wide ? FILE_UTF16 : FILE_TEXT, ""))
	, m_Binary(binary)
	, m_OwnsFile(true)
{
	EnsureKeywordLookup();
}

// The file must not be null: it is asked for its form at once. It is deleted with the writer only
// when ownsFile is set.
CScriptWriter::CScriptWriter(CFile* file, bool ownsFile)
	: m_Depth(0)
	, m_File(file)
	, m_Binary(file->IsBinary())
	, m_OwnsFile(ownsFile)
{
	EnsureKeywordLookup();
}

CScriptWriter::~CScriptWriter()
{
	// Nothing is flushed here: a finished outermost call has already sent its text, and what a
	// call broken off by an exception left in m_Text is dropped.
	if (m_OwnsFile)
		delete m_File;
}

void CScriptWriter::FlushText()
{
	if (m_Text.empty())
		return;
	m_File->WriteString(m_Text);
	m_Text.clear();
}

CFile* CScriptWriter::GetFile()
{
	// Text gathered by a call still under way must reach the file first, or bytes the caller
	// writes directly would land ahead of it.
	FlushText();
	return m_File;
}

void CScriptWriter::PutQuoted(std::string_view text)
{
	PutChar('"');
	for (std::size_t at = 0; at < text.size();)
	{
		// Stretches up to a quote go out whole: a"b is sent as a", then ", then b, which gives
		// "a""b" with the outer quotes.
		const std::size_t quote = text.find('"', at);
		if (quote == std::string_view::npos)
		{
			PutText(text.substr(at));
			break;
		}
		// The quote goes out twice.
		PutText(text.substr(at, quote + 1 - at));
		PutChar('"');
		at = quote + 1;
	}
	PutChar('"');
}

void CScriptWriter::PutInt(int value)
{
	char buffer[16];
	// to_chars adds no terminating zero, so the length comes from the end pointer. The longest
	// value, -2147483648, takes 11 characters.
	const char* end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
	PutText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

std::string CScriptWriter::ToTextWord(std::string_view text)
{
	// Unlike WriteWord, this cuts nothing: a text longer than a token holds comes back whole.
	return IsPlainWord(text) ? std::string(text) : Quote(text);
}

std::string CScriptWriter::Quote(std::string_view text)
{
	std::string quoted = "\"";
	for (char c : text)
	{
		if (c == '"')
			quoted += '"';
		quoted += c;
	}
	quoted += '"';
	return quoted;
}

void CScriptWriter::WriteBinaryValue(int type, uint64_t value, int size)
{
	CBinaryRun run;
	run.Value(type, value, size);
	run.PutInto(*m_File);
}

bool CScriptWriter::IsPlainBinaryToken(int number) const
{
	// False for every number in the text form, which is what sends callers on to their general
	// path.
	return m_Binary && !CarriesValue(number) && !IsLayout(number);
}

bool CScriptWriter::WriteBinaryStatement(int keyword, int type, uint64_t value, int size)
{
	// The check stands before the first byte goes out, so after false the caller can still write
	// the whole statement the long way.
	if (!IsPlainBinaryToken(keyword))
		return false;
	CBinaryRun run;
	run.Token(keyword);
	run.Token(TOKEN_EQUALS);
	run.Value(type, value, size);
	run.PutInto(*m_File);
	return true;
}

void CScriptWriter::WriteBinaryString(std::string_view text)
{
	// A two-byte length comes first, then the characters with no end mark: "abc" takes 2 + 2 + 3 =
	// 7 bytes. The length field holds at most 65535.
	WriteBinaryValue(TOKEN_STRING, text.size(), 2);
	m_File->Put(text.data(), static_cast<int32_t>(text.size()));
}

void CScriptWriter::WriteBinaryToken(const CToken& token)
{
	if (IsLayout(token.type))
		return;
	switch (token.type)
	{
	case TOKEN_INT:
		WriteBinaryValue(token.type, static_cast<uint32_t>(token.ToInt()), 4);
		return;
	case TOKEN_DECIMAL:
	{
		int raw = 0;
		token.ParseFixedPoint(raw);
		// The value passes through thousandths into a float, whose bit pattern is what goes out:
		// raw 1500 becomes 1.5, sent as 00 00 C0 3F.
		const float value = static_cast<float>(raw / 1000.0);
		uint32_t bits = 0;
		static_assert(sizeof(bits) == sizeof(value));
		std::memcpy(&bits, &value, sizeof(bits));
		WriteBinaryValue(token.type, bits, 4);
		return;
	}
	case TOKEN_BOOL:
		// Any text other than "yes" is written as 0.
		WriteBinaryValue(token.type, token.text == "yes" ? 1 : 0, 1);
		return;
	case TOKEN_STRING:
		WriteBinaryString(token.text);
		return;
	case TOKEN_UNSIGNED:
		WriteBinaryValue(token.type, static_cast<uint64_t>(token.ToLong()), 4);
		return;
	case TOKEN_LONG_FLOAT:
		// The raw number goes out with its 15 fraction bits still in it; only the text form
		// converts it, through LongFloatText.
		WriteBinaryValue(token.type, static_cast<uint64_t>(token.ToLong()), 8);
		return;
	default:
		WriteBinaryValue(token.type, 0, 0);
		return;
	}
}

bool CScriptWriter::IsLayout(int number)
{
	return number == TOKEN_NEWLINE || number == TOKEN_TAB || number == TOKEN_SPACE;
}

bool CScriptWriter::CarriesValue(int number)
{
	// Keep this list in step with WriteBinaryToken: a kind that has a value there but is missing
	// here would leave WriteToken as a bare number, and the reader would lose its place.
	switch (number)
	{
	case TOKEN_INT:
	case TOKEN_DECIMAL:
	case TOKEN_BOOL:
	case TOKEN_STRING:
	case TOKEN_UNSIGNED:
	case TOKEN_LONG_FLOAT:
		return true;
	default:
		return false;
	}
}

void CScriptWriter::WriteTokenValue(const CToken& token)
{
	const CCall call(*this);
	// In the text form the token's text goes out as it stands, so a string token gets no quotes
	// here; WriteQuotedString adds them.
	if (m_Binary)
		WriteBinaryToken(token);
	else if (token.type == TOKEN_LONG_FLOAT)
		PutText(LongFloatText(token.text));
	else
		PutText(token.text);
}

void CScriptWriter::WriteToken(int number)
{
	const CCall call(*this);
	if (IsPlainBinaryToken(number))
	{
		CBinaryRun run;
		run.Token(number);
		run.PutInto(*m_File);
		return;
	}
	// A keyword written by its number is always the keyword: "long_float" shares its number with the
	// long value kind, whose text form would write a number in its place.
	if (!m_Binary)
		PutText(GetKeywordText(number));
	else if (CarriesValue(number))
		WriteBinaryToken(CToken(number, GetKeywordText(number)));
}

void CScriptWriter::WriteNewline()
{
	if (!m_Binary)
		PutChar('\n');
}

void CScriptWriter::WriteSpaceInText()
{
	// Without the space neighbouring list values would join in the text form, 1 and 2 reading as
	// 12. Binary tokens need no separator.
	if (!m_Binary)
		PutChar(' ');
}

void CScriptWriter::WriteTabs(int count)
{
	// The binary form has no layout.
	if (m_Binary || count <= 0)
		return;
	const CCall call(*this);
	m_Text.append(static_cast<std::size_t>(count), '\t');
	if (m_Text.size() >= TEXT_PIECE)
		FlushText();
}

void CScriptWriter::Indent()
{
	// Members at depth 1 stand at the margin, so depth 3 gives two tabs. At depth -1 the count is
	// negative and WriteTabs writes nothing.
	if (!m_Binary && m_Depth != 0)
		WriteTabs(m_Depth - 1);
}

void CScriptWriter::WriteTokenRepeated(int count, const CToken& token)
{
	// Holding a call across the loop lets the repeats gather and reach the file together in the
	// text form.
	const CCall call(*this);
	for (int i = 0; i < count; ++i)
		WriteTokenValue(token);
}

void CScriptWriter::WriteKey(int keyword)
{
	const CCall call(*this);
	if (IsPlainBinaryToken(keyword))
	{
		CBinaryRun run;
		run.Token(keyword);
		run.Token(TOKEN_EQUALS);
		run.PutInto(*m_File);
		return;
	}
	// Binary keys whose number carries a value come this way too; Indent does nothing for them and
	// WriteToken adds the value.
	Indent();
	WriteToken(keyword);
	WriteToken(TOKEN_EQUALS);
}

void CScriptWriter::BeginBlock(bool inlineBlock)
{
	const CCall call(*this);
	// An inline block leaves the depth alone, so its EndBlock must get the same argument or all
	// later indentation shifts.
	if (inlineBlock)
	{
		WriteToken(TOKEN_OPEN_BRACE);
		WriteSpaceInText();
		return;
	}
	// WriteTopLevel sets -1: the first block then opens without a brace, and the jump to 1 keeps
	// its members unindented while blocks inside them open normally.
	if (m_Depth == -1)
	{
		m_Depth = 1;
		return;
	}
	WriteNewline();
	Indent();
	WriteToken(TOKEN_OPEN_BRACE);
	WriteNewline();
	++m_Depth;
}

void CScriptWriter::EndBlock(bool inlineBlock)
{
	const CCall call(*this);
	if (!inlineBlock)
	{
		// The depth drops before indenting so that the brace lines up with its opening one: opened
		// at depth 2, members at 3, closed at 2 with one tab.
		--m_Depth;
		Indent();
		// A block closed at depth 0 arrives here as -1 and gets no brace. A top-level object goes
		// from 1 to 0 and does get one.
		if (m_Depth == -1)
			return;
	}
	WriteToken(TOKEN_CLOSE_BRACE);
	WriteNewline();
}

void CScriptWriter::WriteInt(int keyword, int value)
{
	const CCall call(*this);
	// In the binary form this sends 2 + 2 + 2 + 4 = 10 bytes. The steps below serve the text form
	// and binary keys whose number carries a value.
	if (WriteBinaryStatement(keyword, TOKEN_INT, static_cast<uint32_t>(value), 4))
		return;
	WriteKey(keyword);
	WriteIntValue(value);
	WriteNewline();
}

void CScriptWriter::WriteIntValue(int value)
{
	if (m_Binary)
		WriteBinaryValue(TOKEN_INT, static_cast<uint32_t>(value), 4);
	else
		PutInt(value);
}

void CScriptWriter::WriteUnsigned(int keyword, uint32_t value)
{
	const CCall call(*this);
	if (WriteBinaryStatement(keyword, TOKEN_UNSIGNED, value, 4))
		return;
	WriteKey(keyword);
	if (m_Binary)
		WriteBinaryValue(TOKEN_UNSIGNED, value, 4);
	else
	{
		char buffer[16];
		const char* end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
		PutText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
	}
	WriteNewline();
}

void CScriptWriter::WriteFloat(int keyword, float value)
{
	const CCall call(*this);
	WriteKey(keyword);
	if (m_Binary)
	{
		CToken token;
		token.SetFloat(value);
		WriteBinaryToken(token);
	}
	else
	{
		char buffer[64];
		PutText(FloatText(value, buffer));
	}
	WriteNewline();
}

void CScriptWriter::WriteFixedPointValue(const CFixedPoint& value)
{
	// The binary form sends 12.5 as the integer 12500, the same token kind as a plain integer, so
	// the reader must know from the key that it is fixed-point.
	if (m_Binary)
		WriteIntValue(value.GetRaw());
	else
	{
		char buffer[24];
		PutText(FixedPointText(value.GetRaw(), buffer));
	}
	WriteNewline();
}

void CScriptWriter::WriteFixedPoint(int keyword, const CFixedPoint& value)
{
	const CCall call(*this);
	if (WriteBinaryStatement(keyword, TOKEN_INT, static_cast<uint32_t>(value.GetRaw()), 4))
		return;
	WriteKey(keyword);
	WriteFixedPointValue(value);
}

void CScriptWriter::WriteNamedFixedPoint(std::string_view key, const CFixedPoint& value)
{
	const CCall call(*this);
	WriteFreeKey(key);
	WriteFixedPointValue(value);
}

void CScriptWriter::WriteBool(int keyword, bool value)
{
	const CCall call(*this);
	if (WriteBinaryStatement(keyword, TOKEN_BOOL, value ? 1 : 0, 1))
		return;
	WriteKey(keyword);
	if (m_Binary)
		WriteBinaryValue(TOKEN_BOOL, value ? 1 : 0, 1);
	else
		PutText(value ? "yes" : "no");
	WriteNewline();
}

void CScriptWriter::WriteString(int keyword, std::string_view value)
{
	const CCall call(*this);
	WriteKey(keyword);
	WriteQuotedString(value);
	WriteNewline();
}

void CScriptWriter::WriteQuotedString(std::string_view value)
{
	const CCall call(*this);
	// Cutting before quoting makes the limit count the text itself and keeps a doubled quote from
	// being split.
	value = CutToToken(value);
	if (m_Binary)
		WriteBinaryString(value);
	else
		PutQuoted(value);
}

void CScriptWriter::WriteKeywordValue(int keyword, int value)
{
	const CCall call(*this);
	// Both numbers must be plain for the short way, which takes 6 bytes; otherwise WriteToken
	// decides how the value goes out.
	if (IsPlainBinaryToken(value) && WriteBinaryStatement(keyword, value, 0, 0))
		return;
	WriteKey(keyword);
	WriteToken(value);
	WriteNewline();
}

void CScriptWriter::WriteWord(std::string_view text)
{
	text = CutToToken(text);
	if (m_Binary)
		WriteBinaryString(text);
	else if (IsPlainWord(text))
		PutText(text);
	else
		PutQuoted(text);
}

void CScriptWriter::WriteFreeKey(std::string_view key)
{
	Indent();
	WriteWord(key);
	WriteToken(TOKEN_EQUALS);
}

void CScriptWriter::WriteNamedObject(std::string_view key, const CPersistent& object)
{
	const CCall call(*this);
	WriteFreeKey(key);
	object.Write(*this);
}

void CScriptWriter::WriteObject(int keyword, const CPersistent& object)
{
	const CCall call(*this);
	WriteKey(keyword);
	object.Write(*this);
}

void CScriptWriter::WriteObjectValue(const CPersistent& object)
{
	const CCall call(*this);
	object.Write(*this);
}

void CScriptWriter::WriteTopLevel(const CPersistent& object)
{
	const CCall call(*this);
	// The block that opens next turns -1 into 1 and its end leaves 0; the earlier depth is not put
	// back, unlike in WriteRootObject.
	m_Depth = -1;
	object.Write(*this);
}

void CScriptWriter::WriteRootObject(const CPersistent& object)
{
	const CCall call(*this);
	// At depth 1 the members stand unindented, and their blocks open as at the top level.
	const int depth = m_Depth;
	m_Depth = 1;
	object.WriteMembers(*this);
	m_Depth = depth;
}

void CScriptWriter::WriteIdBlock(const CIdPair& id)
{
	const CCall call(*this);
	BeginBlock(false);
	WriteUnsigned(KEYWORD_ID, id.id);
	WriteUnsigned(KEYWORD_TYPE, id.type);
	EndBlock(false);
}

void CScriptWriter::WriteId(int keyword, const CIdPair& id)
{
	const CCall call(*this);
	WriteKey(keyword);
	WriteIdBlock(id);
}

void CScriptWriter::WriteSize(int x, int y)
{
	const CCall call(*this);
	WriteKey(KEYWORD_SIZE);
	BeginBlock(false);
	WriteInt(KEYWORD_X, x);
	WriteInt(KEYWORD_Y, y);
	EndBlock(false);
	// EndBlock has already ended the line, so the text form gets an empty line after the block.
	WriteNewline();
}

void CScriptWriter::WriteByteBuffer(int keyword, const CByteBuffer& buffer)
{
	const CCall call(*this);
	WriteKey(keyword);
	BeginBlock(false);
	const std::string text = buffer.ToBase64();
	// A text of 600 characters goes out as pieces of 254, 254 and 92. An empty one still leaves
	// the key with an empty block, unlike the lists below.
	for (size_t at = 0; at < text.size(); at += BASE64_PIECE)
	{
		const std::string_view piece = std::string_view(text).substr(at, BASE64_PIECE);
		if (m_Binary)
			WriteBinaryString(piece);
		else
			PutText(piece);
		// Pieces stay separate words in the text form, so each fits a token when read back.
		WriteSpaceInText();
	}
	EndBlock(false);
}

void CScriptWriter::WriteIntList(int keyword, const std::vector<int>& values, bool inlineBlock)
{
	if (values.empty())
		return;
	const CCall call(*this);
	WriteKey(keyword);
	// Inline, the values 3 and 7 come out as "{ 3 7 }"; otherwise they stand unindented on the
	// line after the opening brace.
	BeginBlock(inlineBlock);
	for (int value : values)
	{
		WriteIntValue(value);
		WriteSpaceInText();
	}
	EndBlock(inlineBlock);
}

void CScriptWriter::WriteFloatList(int keyword, const std::vector<float>& values, bool inlineBlock)
{
	if (values.empty())
		return;
	const CCall call(*this);
	WriteKey(keyword);
	BeginBlock(inlineBlock);
	CToken token;
	char buffer[64];
	for (float value : values)
	{
		if (m_Binary)
		{
			token.SetFloat(value);
			WriteBinaryToken(token);
		}
		else
			PutText(FloatText(value, buffer));
		WriteSpaceInText();
	}
	EndBlock(inlineBlock);
}

void CScriptWriter::WriteStringList(int keyword, const std::vector<std::string>& values, bool inlineBlock)
{
	if (values.empty())
		return;
	const CCall call(*this);
	WriteKey(keyword);
	BeginBlock(inlineBlock);
	for (const std::string& value : values)
	{
		// Quoting where needed keeps the number of elements: a, b c and an empty string become a
		// "b c" "".
		WriteWord(value);
		WriteSpaceInText();
	}
	EndBlock(inlineBlock);
}
