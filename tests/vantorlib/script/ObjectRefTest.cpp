/*
 * Writes an object reference as text and as binary and reads it back: the id pair survives, the
 * name comes from the reader, and the reference resolves to the registered object. Ids are shared
 * state, so the fixture shuts them down before and after each test.
 */
#include "script/ObjectRef.h"

#include "ScriptTestSupport.h"
#include "script/Id.h"
#include "script/IdRegistry.h"
#include "script/Keywords.h"

#include <gtest/gtest.h>

namespace
{
	class ObjectRefTest : public testing::Test
	{
	protected:
		void SetUp() override
		{
			// Drops ids left from earlier before starting afresh.
			ShutdownIds();
			InitIds(0, 1);
		}
		void TearDown() override { ShutdownIds(); }
	};
}

TEST_F(ObjectRefTest, ReadReferenceTakesTheReadersNameAndFindsItsObject)
{
	CId handler(CIdPair(28, 29));
	for (bool binary : {false, true})
	{
		CMemoryWriter writer(binary);
		// The written name differs from the reader's, so the check of GetName shows which one was
		// taken.
		writer.Writer().WriteObject(KEYWORD_HANDLER, CObjectRef(&handler, "written"));
		const auto reader = std::make_unique<CScriptReader>(
			binary ? static_cast<CLexer*>(new CBinaryLexer(MemoryFileOver(writer.Text(), FILE_BINARY), true))
			       : new CTextLexer(MemoryFileOver(writer.Text(), FILE_TEXT), true),
			"LobbySession", true);
		ASSERT_TRUE(reader->ReadStatement());
		CObjectRef read;
		reader->ReadObject(read);
		EXPECT_EQ(read.GetPair(), CIdPair(28, 29));
		EXPECT_EQ(read.GetName(), "LobbySession");
		EXPECT_EQ(read.Resolve(), &handler);
	}
	EXPECT_EQ(CObjectRef().GetName(), "");
	EXPECT_TRUE(CObjectRef().IsEmpty());
}
