/*
 * Looks up and stores login keys by server and account in one text file. Nothing is cached: a
 * lookup parses the whole file, and storing reads it, swaps the entry in memory and writes
 * everything back. Both use the same reader, so a change to the line format must be made in the
 * reader and the writer together.
 */
#include "lobbyclient/LobbyDeviceKeys.h"

#include "core/ByteBuffer.h"
#include "core/Exception.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "core/WholeFile.h"

#include <sstream>
#include <vector>

namespace
{
	struct SKeptKey
	{
		std::string server;
		std::string account;
		std::string key;
	};

	// The keys of the file, oldest first; none when it cannot be read.
	std::vector<SKeptKey> ReadKeys()
	{
		std::vector<SKeptKey> keys;
		if (!CVirtualFileSystem::IsStarted() || !CVirtualFileSystem::FileExists(CLobbyDeviceKeys::FILE_NAME))
			return keys;
		try
		{
			CVfsFile file(CLobbyDeviceKeys::FILE_NAME, FILE_BINARY, false, "rb");
			CByteBuffer bytes;
			file.ReadAll(bytes);
			std::istringstream lines(std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize()));
			std::string line;
			while (std::getline(lines, line))
			{
				SKeptKey kept;
				std::istringstream fields(line);
				// A line counts only when all three fields can be read: one with just a server and
				// an account is skipped, and so is one whose key is empty.
				if (std::getline(fields, kept.server, '\t') && std::getline(fields, kept.account, '\t') && std::getline(fields, kept.key))
					keys.push_back(std::move(kept));
			}
		}
		catch (const CException&)
		{
			keys.clear();
		}
		return keys;
	}
}

std::string CLobbyDeviceKeys::Find(const std::string& server, const std::string& account)
{
	for (const SKeptKey& kept : ReadKeys())
	{
		if (kept.server == server && kept.account == account)
			return kept.key;
	}
	return {};
}

void CLobbyDeviceKeys::Keep(const std::string& server, const std::string& account, const std::string& key)
{
	// A tab or line break inside the key would break the line format, so such a key is not stored.
	if (!CVirtualFileSystem::IsStarted() || key.find_first_of("\t\n") != std::string::npos)
		return;
	std::vector<SKeptKey> keys = ReadKeys();
	std::erase_if(keys, [&](const SKeptKey& kept) { return kept.server == server && kept.account == account; });
	keys.push_back({server, account, key});
	// New entries go to the back, so the surplus is cut from the front: 65 entries lose the first
	// one.
	if (keys.size() > MAX_KEPT)
		keys.erase(keys.begin(), keys.end() - MAX_KEPT);
	std::string text;
	for (const SKeptKey& kept : keys)
		text += kept.server + '\t' + kept.account + '\t' + kept.key + '\n';
	// The file is replaced whole or not at all: the keys kept before stay when it cannot be written.
	std::string error;
	CWholeFile::Write(FILE_NAME, text, error);
}
