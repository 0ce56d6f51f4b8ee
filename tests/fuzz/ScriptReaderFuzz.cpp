// Fuzz target for the text and binary readers of the data language: whatever the input, reading ends
// without a crash, and whatever was read writes out and reads back unchanged in both forms.

#include "core/ByteBuffer.h"
#include "core/FixedPoint.h"
#include "core/IdPair.h"
#include "core/NullLogger.h"
#include "core/MemoryFile.h"
#include "script/BinaryLexer.h"
#include "script/KeywordRegistry.h"
#include "script/Keywords.h"
#include "script/Persistent.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextLexer.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
	// Reads the input into a tree of CFuzzNode, then writes that tree in the text form and in the
	// binary form and demands an equal tree back from each. The lowest bit of the first byte picks
	// the form the rest is read in. ReadMember turns each statement into an entry, WriteMembers
	// writes the entries back in the same order, and operator== compares the two trees. The round
	// trip works only while the key and the type of value lead ReadMember to the same kind of
	// entry both times.
	void RemoveReturnsBeforeLineFeeds(std::string& text)
	{
		std::string kept;
		for (char c : text)
		{
			if (c == '\n')
			{
				// Drops the whole run of returns, so "a\r\r\nb" becomes "a\nb"; a return with no
				// line feed after it stays.
				while (!kept.empty() && kept.back() == '\r')
					kept.pop_back();
			}
			kept.push_back(c);
		}
		text = kept;
	}

	// Keeps every statement it can read back: each reader of the script reader gets its turn by key.
	class CFuzzNode : public CPersistent
	{
	public:
		enum EKind { INT, FIXED, STRING, BOOL, ID, BYTES, INTS, STRINGS, CHILD, CHILDREN };

		// One statement: kind tells which field holds the value, and the others keep their
		// defaults, so that comparing all fields stays correct.
		struct SEntry
		{
			int key = 0;
			EKind kind = INT;
			int number = 0;
			CFixedPoint fixed;
			std::string text;
			CIdPair id;
			CByteBuffer bytes;
			std::vector<int> ints;
			std::vector<std::string> strings;
			// A vector because CFuzzNode is still incomplete here and cannot be a direct member;
			// it holds exactly one node when kind is CHILD.
			std::vector<CFuzzNode> child;
			std::vector<CFuzzNode> children;
		};

		std::vector<SEntry> entries;

		void ReadMember(CScriptReader& reader, int keyword) override
		{
			const CToken& value = reader.GetValue();
			// Keywords that start with a digit read as numbers in the text form, so they cannot be keys there.
			const bool keyed = keyword == KEYWORD_ID || (keyword >= TOKEN_FIRST_KEYWORD && keyword < TOKEN_FIRST_DYNAMIC
				&& !std::isdigit(static_cast<unsigned char>(GetKeywordText(keyword)[0])));
			if (!keyed)
				return CPersistent::ReadMember(reader, keyword);
			SEntry entry;
			entry.key = keyword;
			if (value.type == TOKEN_OPEN_BRACE)
			{
				// Depends on the key alone, so the written statement meets the same reader again:
				// key 602 gives 602 % 6 = 2, a list of integers, on every pass. A new case needs
				// its match in WriteMembers.
				switch (keyword % 6)
				{
				case 0: entry.kind = ID; reader.ReadId(entry.id); break;
				case 1: entry.kind = BYTES; reader.ReadByteBuffer(entry.bytes); break;
				case 2: entry.kind = INTS; reader.ReadIntList(entry.ints); break;
				case 3: entry.kind = STRINGS; reader.ReadStringList(entry.strings); break;
				case 4: entry.kind = CHILDREN; reader.ReadObjectList(entry.children); break;
				default: entry.kind = CHILD; entry.child.resize(1); reader.ReadObject(entry.child[0]); break;
				}
				// Empty lists write nothing, so they do not come back.
				if ((entry.kind == INTS && entry.ints.empty()) || (entry.kind == STRINGS && entry.strings.empty())
					|| (entry.kind == CHILDREN && entry.children.empty()))
					return;
			}
			else if (value.type == TOKEN_STRING)
			{
				entry.kind = STRING;
				reader.ReadString(entry.text, true);
			}
			else if (value.type == KEYWORD_YES || value.type == KEYWORD_NO || value.type == TOKEN_BOOL)
			{
				entry.kind = BOOL;
				bool flag = false;
				reader.ReadBool(flag);
				entry.number = flag;
			}
			else if (value.type == TOKEN_INT && keyword % 2 == 0)
			{
				// Even keys read a number as an integer and odd keys as fixed point, again so that
				// reading back makes the same choice.
				entry.kind = INT;
				reader.ReadInt(entry.number);
			}
			else if (value.type == TOKEN_INT)
			{
				entry.kind = FIXED;
				reader.ReadFixedPoint(entry.fixed);
			}
			else
			{
				// Values of other types only exercise these readers; nothing is stored, so they
				// play no part in the comparison.
				float ignored[3];
				int x = 0, y = 0;
				reader.ReadFloat(ignored[0]);
				reader.ReadUnsigned(reinterpret_cast<uint32_t&>(x));
				reader.ReadPoint(x, y);
				reader.ReadVector3(ignored);
				return;
			}
			entries.push_back(std::move(entry));
		}

		void WriteMembers(CScriptWriter& writer) const override
		{
			for (const SEntry& entry : entries)
			{
				switch (entry.kind)
				{
				case INT: writer.WriteInt(entry.key, entry.number); break;
				case FIXED: writer.WriteFixedPoint(entry.key, entry.fixed); break;
				case STRING: writer.WriteString(entry.key, entry.text); break;
				case BOOL: writer.WriteBool(entry.key, entry.number != 0); break;
				case ID: writer.WriteId(entry.key, entry.id); break;
				case BYTES: writer.WriteByteBuffer(entry.key, entry.bytes); break;
				case INTS: writer.WriteIntList(entry.key, entry.ints, false); break;
				case STRINGS: writer.WriteStringList(entry.key, entry.strings, false); break;
				// Index 0 exists because ReadMember resizes child to 1 before it sets an entry of
				// this kind.
				case CHILD: writer.WriteObject(entry.key, entry.child[0]); break;
				case CHILDREN: writer.WriteObjectList(entry.key, entry.children); break;
				}
			}
		}

		// Strings as the text form reads them back: a line end inside a string is a line feed.
		void NormaliseLineEnds()
		{
			for (SEntry& entry : entries)
			{
				RemoveReturnsBeforeLineFeeds(entry.text);
				for (std::string& text : entry.strings)
					RemoveReturnsBeforeLineFeeds(text);
				for (CFuzzNode& child : entry.child)
					child.NormaliseLineEnds();
				for (CFuzzNode& child : entry.children)
					child.NormaliseLineEnds();
			}
		}

		bool operator==(const CFuzzNode& other) const
		{
			if (entries.size() != other.entries.size())
				return false;
			for (size_t i = 0; i < entries.size(); ++i)
			{
				const SEntry& a = entries[i];
				const SEntry& b = other.entries[i];
				// Order counts, and child nodes compare recursively through the vectors.
				if (a.key != b.key || a.kind != b.kind || a.number != b.number || a.fixed != b.fixed || a.text != b.text
					|| a.id != b.id || !(a.bytes == b.bytes) || a.ints != b.ints || a.strings != b.strings
					|| !(a.children == b.children) || !(a.child == b.child))
					return false;
			}
			return true;
		}
	};

	// Reads a top-level node; false when the input was hostile enough to end the read.
	bool Read(const uint8_t* data, size_t size, bool binary, CFuzzNode& node)
	{
		auto file = new CMemoryFile(new CByteBuffer(data, size), false, binary ? FILE_BINARY : FILE_TEXT, true);
		file->SetName("fuzz");
		CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(file, true)) : new CTextLexer(file, true);
		CScriptReader reader(lexer, "fuzz", true);
		node.Read(reader);
		// Goes through whatever follows the node, so a stop anywhere in the input makes the result
		// false.
		while (!reader.IsStopped() && reader.ReadStatement())
			reader.SkipValue();
		return !reader.IsStopped();
	}

	std::string Write(const CFuzzNode& node, bool binary)
	{
		CByteBuffer buffer;
		{
			// The inner block destroys the writer and the file before the buffer is read, and the
			// buffer outlives both.
			CMemoryFile file(&buffer, true, binary ? FILE_BINARY : FILE_TEXT, false);
			CScriptWriter writer(&file, false);
			writer.WriteTopLevel(node);
		}
		return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	static bool ready = [] {
		SetLogger(new CNullLogger());
		EnsureKeywordLookup();
		return true;
	}();
	(void)ready;
	if (size == 0)
		return 0;
	const bool binary = data[0] & 1;
	CFuzzNode node;
	if (!Read(data + 1, size - 1, binary, node))
		return 0;
	// Both forms are tried whichever one the input came in, so a tree read from text is also
	// checked in binary.
	for (bool form : { false, true })
	{
		const std::string written = Write(node, form);
		CFuzzNode copy;
		if (!Read(reinterpret_cast<const uint8_t*>(written.data()), written.size(), form, copy))
			std::abort();
		// A fresh copy for each form, since normalising changes it and the binary form must match
		// the node exactly, returns included.
		CFuzzNode expected = node;
		if (!form)
			expected.NormaliseLineEnds();
		if (!(copy == expected))
			std::abort();
	}
	return 0;
}
