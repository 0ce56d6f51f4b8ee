// Helpers of the rules tests: a localisation table of known texts, the key table, readers and writers over memory, and captured log lines.
#pragma once

#include "CapturedLog.h"
#include "MemoryWriter.h"

#include "core/ByteBuffer.h"
#include "core/Logger.h"
#include "core/MemoryFile.h"
#include "rules/ModifierKey.h"
#include "script/BinaryLexer.h"
#include "script/ScriptReader.h"
#include "script/ScriptWriter.h"
#include "script/TextDatabase.h"
#include "script/TextColour.h"
#include "script/TextLexer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A reader over text or binary bytes, as a data file of the given name.
inline std::unique_ptr<CScriptReader> ReaderOver(const std::string& bytes, const std::string& fileName = "test.txt",
	bool binary = false)
{
	auto file = new CMemoryFile(new CByteBuffer(bytes.data(), bytes.size()), false, binary ? FILE_BINARY : FILE_TEXT, true);
	file->SetName(fileName);
	CLexer* lexer = binary ? static_cast<CLexer*>(new CBinaryLexer(file, true)) : new CTextLexer(file, true);
	return std::make_unique<CScriptReader>(lexer, "UNNAMED_SESSION", true);
}

// Installs a localisation table with plain names for the texts the modifier tests read, and builds the key table.
class CModifierTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		CTextDatabase::Create(
			"TAX_INCOME;Tax income;\n"
			"LAND_MORALE;Land morale;\n"
			"MANPOWER;Manpower;\n"
			"YEARLY;yearly;\n"
			"ATTACK_MODIFIER;Attack;\n"
			"DEFENSE_MODIFIER;Defense;\n"
			"MODIFIER_GUARD_ATTACK;Guard attack;\n"
			"MODIFIER_MILITIA_ATTACK;Militia attack;\n"
			"MODIFIER_INFANTRY_ATTACK;Infantry attack;\n"
			"MODIFIER_LIGHT_INFANTRY_ATTACK;Light infantry attack;\n"
			"MODIFIER_CAVALRY_ATTACK;Cavalry attack;\n"
			"MODIFIER_ARTILLERY_ATTACK;Artillery attack;\n"
			"MODIFIER_SERVICE_ATTACK;Service attack;\n"
			"MODIFIER_BIG_SHIP_ATTACK;Big ship attack;\n"
			"MODIFIER_LIGHT_SHIP_ATTACK;Light ship attack;\n"
			"MODIFIER_GALLEY_ATTACK;Galley attack;\n"
			"MODIFIER_TRANSPORT_ATTACK;Transport attack;\n"
			"MODIFIER_INFANTRY_DEFENSE;Infantry defense;\n"
			"war;War;\n"
			"peace;Peace;\n"
			"desc_war;The realm is at war.;\n",
			1);
		BuildModifierKeys();
	}
	void TearDown() override
	{
		DestroyModifierKeys();
		SetTextDatabase(nullptr);
	}
};
