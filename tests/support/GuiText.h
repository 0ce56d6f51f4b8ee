// Reading GUI types from text in memory, as if it were a ".gui" file of the given name.
#pragma once

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "gui/GuiManager.h"
#include "script/ScriptReader.h"
#include "script/TextLexer.h"

#include <string>

inline void ReadGuiText(CGuiManager& manager, const std::string& text, const std::string& fileName = "test.gui")
{
	auto* file = new CMemoryFile(new CByteBuffer(text.data(), text.size()), false, FILE_TEXT, true);
	CScriptReader reader(new CTextLexer(file, true), fileName, true);
	manager.ReadTypes(reader);
}
