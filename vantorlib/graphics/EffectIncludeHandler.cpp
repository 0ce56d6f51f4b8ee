/*
 * Turns an include name into a path in the file tree, starting from the effect file's folder, and
 * reads that file whole as raw bytes.
 */
#include "graphics/EffectIncludeHandler.h"

#include "core/ByteBuffer.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"

bool CEffectIncludeHandler::Open(const std::string& name, std::string& text, std::string& error) const
{
	std::string path;
	if (name.empty() || name[0] == '/' || name[0] == '\\' || !CVirtualFileSystem::MakeTreePath(m_BaseFolder + name, path, error))
	{
		// A reason already in error is kept; this one fills in when there is none.
		if (error.empty())
			error = "the name \"" + name + "\" is absolute";
		return false;
	}
	CVfsFile file(path, FILE_BINARY, false, "rb");
	CByteBuffer bytes;
	file.ReadAll(bytes);
	text.assign(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
	return true;
}
