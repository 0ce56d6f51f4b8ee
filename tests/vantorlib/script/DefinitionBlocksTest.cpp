/*
 * Reads blocks of sprite definitions and checks what lands in the name table. The fixture opens a
 * reader over a text, the factory makes an object for a known keyword, and the object reads its
 * own members before it is found under its name. The factory keeps ownership of the objects, so
 * what the table finds is good only while the factory lives.
 */
#include "ScriptTestSupport.h"

#include "script/DefinitionBlocks.h"
#include "script/Keywords.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
	class CSpriteType : public CPersistent
	{
	public:
		std::string name;
		int frames = 0;
		const std::string& GetName() const { return name; }
		void ReadMember(CScriptReader& reader, int keyword) override
		{
			switch (keyword)
			{
			case KEYWORD_NAME: reader.ReadString(name); break;
			case KEYWORD_NOOFFRAMES: reader.ReadInt(frames); break;
			default: CPersistent::ReadMember(reader, keyword); break;
			}
		}
	};

	// Makes sprite types for "spriteType" and hands anything else to the default handling.
	class CSpriteFactory : public CObjectFactory
	{
	public:
		std::vector<std::unique_ptr<CSpriteType>> made;
		CPersistent* Create(CScriptReader& reader, int keyword) override
		{
			if (keyword != KEYWORD_SPRITETYPE)
				return CObjectFactory::Create(reader, keyword);
			made.push_back(std::make_unique<CSpriteType>());
			return made.back().get();
		}
	};

	class DefinitionBlocks : public ::testing::Test
	{
	protected:
		bool Read(const char* text)
		{
			// Kept in the fixture so that a test can go on reading behind the closing brace.
			reader = ScriptReaderOver(text, false);
			return ReadDefinitions(*reader, table, factory);
		}

		std::unique_ptr<CScriptReader> reader;
		CStringHashTable<CSpriteType> table;
		CSpriteFactory factory;
	};
}

TEST_F(DefinitionBlocks, FilesEachDefinitionUnderItsName)
{
	EXPECT_TRUE(Read("spriteType = { name = \"a\" noOfFrames = 2 }\n spriteType = { name = \"b\" }\n"
	                 "spriteType = { name = \"a\" noOfFrames = 5 } } after = 1"));
	// Both definitions of "a" count, while the lookup gives the later one, with 5 frames.
	EXPECT_EQ(table.GetCount(), 3);
	ASSERT_NE(table.FindByKey("a"), nullptr);
	EXPECT_EQ(table.FindByKey("a")->frames, 5);
	EXPECT_NE(table.FindByKey("b"), nullptr);
	ASSERT_TRUE(reader->ReadStatement());
	EXPECT_EQ(reader->GetKey().text, "after");
}

TEST_F(DefinitionBlocks, EmptyBlockAndCutOffBlock)
{
	EXPECT_TRUE(Read("}"));
	EXPECT_EQ(table.GetCount(), 0);
	// The text ends inside the second block: the read fails, yet "b" is already in the table.
	EXPECT_FALSE(Read("spriteType = { name = \"a\" }\nspriteType = { name = \"b\""));
	EXPECT_EQ(table.GetCount(), 2);
}

TEST_F(DefinitionBlocks, UnknownDefinitionsAreSkippedWhole)
{
	CCapturedLog log;
	// The skip has to match the inner braces, or the first of them would end the whole block.
	EXPECT_TRUE(Read("bogusType = { name = \"x\" { 1 2 3 } } spriteType = { name = \"a\" } }"));
	EXPECT_EQ(table.GetCount(), 1);
	ASSERT_EQ(log.Lines().size(), 1u);
	EXPECT_NE(log.Lines()[0].text.find("Unexpected token: bogusType, near line: 1"), std::string::npos);
	EXPECT_FALSE(reader->GetLexer().Next());
}
