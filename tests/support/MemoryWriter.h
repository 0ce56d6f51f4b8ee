// A script writer into a buffer in memory, for tests that check what was written.
#pragma once

#include "core/ByteBuffer.h"
#include "core/MemoryFile.h"
#include "script/ScriptWriter.h"

#include <string>

// Writes the text form unless binary; Bytes() gives what was written so far.
class CMemoryWriter
{
public:
	explicit CMemoryWriter(bool binary = false)
		: m_File(&m_Buffer, true, binary ? FILE_BINARY : FILE_TEXT, false)
		, m_Writer(&m_File, false)
	{
	}
	CScriptWriter& Writer() { return m_Writer; }
	std::string Bytes() const { return std::string(m_Buffer.GetData(), m_Buffer.GetData() + m_Buffer.GetSize()); }

private:
	CByteBuffer m_Buffer;
	CMemoryFile m_File;
	CScriptWriter m_Writer;
};
