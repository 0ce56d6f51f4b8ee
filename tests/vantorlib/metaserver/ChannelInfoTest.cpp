/*
 * Writes channel records with the script writer and reads them back, as text and as binary. A
 * small message type carries the list: its write and read hooks pass the work to CChannelInfo.
 * Write turns a message into bytes and Read parses such bytes into another message, so a round
 * trip compares the two lists.
 */
#include "metaserver/ChannelInfo.h"

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "script/BinaryLexer.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextLexer.h"

#include <gtest/gtest.h>

namespace
{
	// A message holding the channel list, as the lobby sends it.
	class CChannelListMessage : public CPersistent
	{
	public:
		std::vector<CChannelInfo> channels;
		void WriteMembers(CScriptWriter& writer) const override { CChannelInfo::WriteChannelList(writer, channels); }
		void ReadMember(CScriptReader& reader, int keyword) override
		{
			// Other keywords go to the base class, so the message claims nothing but the channel
			// list.
			if (keyword == KEYWORD_CHANNEL)
				CChannelInfo::ReadChannelList(reader, channels);
			else
				CPersistent::ReadMember(reader, keyword);
		}
	};

	std::string Write(const CPersistent& message, bool binary)
	{
		CByteBuffer buffer;
		{
			// The inner block ends the writer and then the file before the buffer is copied, so
			// that what they do on ending is included.
			CMemoryFile file(&buffer, true, binary ? FILE_BINARY : FILE_TEXT, false);
			CScriptWriter writer(&file, false);
			writer.WriteTopLevel(message);
		}
		// The size is given because binary data may contain zero bytes, which would cut off a
		// plain C string.
		return std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetSize());
	}

	void Read(const std::string& bytes, bool binary, CPersistent& message)
	{
		auto file = new CMemoryFile(new CByteBuffer(bytes.data(), bytes.size()), false, binary ? FILE_BINARY : FILE_TEXT, true);
		// The two lexers are different types, so one is cast to the base to give the conditional a
		// common type. Nothing is deleted here: the true flags hand the file to the lexer and the
		// lexer to the reader.
		CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(file, true)) : new CTextLexer(file, true);
		CScriptReader reader(lexer, "channels", true);
		message.Read(reader);
	}
}

TEST(ChannelInfo, NewRecordIsEmpty)
{
	const CChannelInfo channel;
	EXPECT_EQ(channel.GetId(), 0);
	EXPECT_TRUE(channel.GetName().empty());
	EXPECT_TRUE(channel.GetUsers().empty());
}

TEST(ChannelInfo, WritesItsMembersUnderTheirKeys)
{
	CChannelListMessage message;
	message.channels = { CChannelInfo(7, "Lobby", { 1, 2 }) };
	EXPECT_EQ(Write(message, false),
	          "channel=\n{\n\n\t{\n\t\tid=7\n\t\tname=\"Lobby\"\n\t\tuserslist=\n\t\t{\n1 2 \t\t}\n\t}\n }\n}\n");
}

TEST(ChannelInfo, ChannelListsRoundTrip)
{
	CChannelListMessage message;
	// Covers a full record, an empty one between two others, and a name with quotes, which must
	// not end the string early in text.
	message.channels = { CChannelInfo(7, "Lobby", { 1, 2, 3 }), CChannelInfo(), CChannelInfo(9, "Die \"Burg\"", { 4 }) };
	for (bool binary : { false, true })
	{
		CChannelListMessage copy;
		Read(Write(message, binary), binary, copy);
		EXPECT_EQ(copy.channels, message.channels) << (binary ? "binary" : "text");
	}
	CChannelListMessage empty;
	// An empty list writes no channel key, just the closing brace.
	EXPECT_EQ(Write(empty, false), "}\n");
}
