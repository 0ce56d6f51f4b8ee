/*
 * Keeps loaded textures in a fixed table of slots, shared by name and counted by reference. A load
 * first looks for its name in m_Index and adds a reference if it is there; otherwise Load reads
 * the file and TakeSlot files the result. Callers hold the slot's index and give it back through
 * ReleaseTexture, and the last release empties the slot. A name can own two slots, one at its own
 * size and one padded, so the index key holds both the name and the padded flag.
 */
#include "graphics/TextureManager.h"

#include <sstream>

#include "core/Log.h"
#include "core/StringUtils.h"
#include "core/VfsFile.h"
#include "core/VirtualFileSystem.h"
#include "graphics/RenderDevice.h"
#include "graphics/RenderNames.h"
#include "graphics/TextureLoader.h"

namespace
{
	// Where the next free-slot search starts, for every texture manager: the slot after the one handed out last.
	int s_FreeSlotHint = 0;
	// The last generation a slot of any texture manager took.
	uint64_t s_TextureGeneration = 0;

	// The file a texture name is read from: its ".dds" twin when the name holds ".tga" and the twin exists.
	std::string TextureFileName(const std::string& name)
	{
		// With forward slashes "ui\a.tga" is looked up as "ui/a.dds" first, and read as "ui/a.tga"
		// when that twin does not exist.
		std::string file = name;
		StringSlashesForward(file);
		std::string twin = file;
		return StringReplaceFirst(twin, ".tga", ".dds") && CVirtualFileSystem::FileExists(twin) ? twin : file;
	}

	EResourceType TextureKind(const std::string& name, bool cube)
	{
		if (cube)
			return RESOURCE_CUBETEXTURE;
		return name.find("-VOLUME") != std::string::npos ? RESOURCE_VOLUMETEXTURE : RESOURCE_TEXTURE;
	}

	void LogTableFull(const std::string& name)
	{
		CLog("texturehandler", __LINE__, LOG_VANTOR_ERROR) << "Every one of the " << CTextureManager::SLOT_COUNT
			<< " texture slots is taken: " << name << " gets none." << std::endl;
	}
}

// One buffer serves every load, so reading a file needs no allocation of its own, and two loads on
// one manager must not overlap.
CTextureManager::CTextureManager()
	: m_Slots(SLOT_COUNT)
	, m_LoadBuffer(new uint8_t[MAX_FILE_SIZE + 1])
{
}

CTextureManager::~CTextureManager()
{
	for (STextureSlot& slot : m_Slots)
		slot.texture.Reset();
	m_TextureCount = 0;
	m_Index.clear();
}

int CTextureManager::FindFreeSlot()
{
	// The hint equals SLOT_COUNT after the last slot was handed out, so it wraps to 0 before it is
	// used as an index.
	int slot = s_FreeSlotHint >= SLOT_COUNT ? 0 : s_FreeSlotHint;
	// At most one full turn through the table. A slot is free when its references are 0, whatever
	// else it still holds.
	for (int tested = 0; tested < SLOT_COUNT; ++tested)
	{
		if (m_Slots[slot].references == 0)
		{
			s_FreeSlotHint = slot + 1;
			return slot;
		}
		slot = slot + 1 == SLOT_COUNT ? 0 : slot + 1;
	}
	s_FreeSlotHint = slot;
	return -1;
}

int CTextureManager::TakeSlot(const std::string& name, CResourceRef<CBaseTexture> texture, int width, int height, bool padded)
{
	const int index = FindFreeSlot();
	if (index < 0)
	{
		LogTableFull(name);
		return -1;
	}
	STextureSlot& slot = m_Slots[index];
	slot.texture = std::move(texture);
	slot.name = name;
	slot.width = width;
	slot.height = height;
	slot.references = 1;
	slot.padded = padded;
	// The counter is shared and only rises, so a slot taken again gets a number different from its
	// earlier ones, and a holder can tell that the contents changed.
	slot.generation = ++s_TextureGeneration;
	++m_TextureCount;
	// An estimate of four bytes a pixel that ignores format and smaller levels: 256 x 128 adds
	// 131072. ReleaseTexture subtracts the same product, so the slot's width and height must stay
	// as they are in between.
	m_Memory += width * height * 4;
	m_Index[SSlotKey{name, padded}] = index;
	return index;
}

int CTextureManager::LoadTexture(const std::string& name, bool logMissing, bool cube)
{
	return LoadSlot(name, logMissing, cube, false);
}

int CTextureManager::LoadPaddedTexture(const std::string& name, bool logMissing)
{
	return LoadSlot(name, logMissing, false, true);
}

int CTextureManager::LoadSlot(const std::string& name, bool logMissing, bool cube, bool padded)
{
	// The name is matched exactly as given, and cube is not part of the key: a later call with the
	// same name and padding gets the slot that exists, whatever it passes for cube.
	auto found = m_Index.find(SSlotKey{name, padded});
	if (found != m_Index.end())
	{
		++m_Slots[found->second].references;
		return found->second;
	}
	// A full table reads nothing.
	if (m_TextureCount >= SLOT_COUNT)
	{
		LogTableFull(name);
		return -1;
	}
	int width = 0;
	int height = 0;
	CResourceRef<CBaseTexture> texture = Load(name, cube, padded, logMissing, true, width, height);
	// A slot is taken even when Load returned nothing. Later calls then find the name without
	// searching for the file again, GetTexture gives null for it, and the reference still has to
	// be released.
	return TakeSlot(name, std::move(texture), width, height, padded);
}

int CTextureManager::RegisterTexture(const std::string& name, CResourceRef<CBaseTexture> texture, int width, int height)
{
	return TakeSlot(name, std::move(texture), width, height, false);
}

CResourceRef<CBaseTexture> CTextureManager::LoadTextureFile(const std::string& name, bool cube, int& width, int& height, bool padded)
{
	// Goes past the table: no slot is taken and no reference counted, so the texture lives as long
	// as the returned reference and its copies.
	return Load(name, cube, padded, true, true, width, height);
}

CResourceRef<CBaseTexture> CTextureManager::Load(const std::string& name, bool cube, bool padded, bool logMissing, bool logFailure,
	int& width, int& height)
{
	// Zeroed first so that each early return below reports a size of 0 x 0.
	width = 0;
	height = 0;
	const std::string fileName = TextureFileName(name);
	if (fileName.empty() || !CVirtualFileSystem::FileExists(fileName))
	{
		if (logMissing)
		{
			CLog("texturehandler", 190, LOG_VANTOR_ERROR) << "Couldn't find texture file: " << fileName << "." << std::endl;
			CLog("texturehandler", 191, LOG_APPLICATION_DEBUG) << "Couldn't find texture: " << fileName << std::endl;
		}
		return CResourceRef<CBaseTexture>();
	}
	CVfsFile file(fileName, FILE_BINARY, false, "rb");
	const int32_t length = file.GetLength();
	// This bound keeps the read inside m_LoadBuffer, which holds MAX_FILE_SIZE + 1 bytes.
	if (length < 0 || length > MAX_FILE_SIZE)
		return CResourceRef<CBaseTexture>();
	file.Read(m_LoadBuffer.get(), length);
	CResourceRef<CBaseTexture> texture;
	CTextureLoader::SImageInfo info;
	std::string reason;
	const RenderResult result = CTextureLoader::CreateFromFileInMemory(m_Device, fileName, m_LoadBuffer.get(), static_cast<size_t>(length),
		TextureKind(name, cube), texture, info, reason, padded);
	if (Failed(result))
	{
		if (logFailure)
		{
			CLog("texturehandler", 197, LOG_VANTOR_ERROR) << "D3DXCreateTextureFromFileEx failed for file: " << fileName
				<< " with error: " << GetRenderResultName(result) << ": " << reason << std::endl;
			CLog("texturehandler", 198, LOG_APPLICATION_DEBUG) << "Failed to load texture: " << fileName << std::endl;
		}
		if (m_Device != nullptr)
			m_Device->TestCooperativeLevel();
		return CResourceRef<CBaseTexture>();
	}
	// The picture's own size, even when the stored texture was padded.
	width = static_cast<int>(info.width);
	height = static_cast<int>(info.height);
	return texture;
}

void CTextureManager::ReleaseTexture(int index)
{
	// Releasing a slot that is already free does nothing, so the count cannot fall below zero.
	if (index < 0 || index >= SLOT_COUNT || m_Slots[index].references <= 0)
		return;
	STextureSlot& slot = m_Slots[index];
	if (--slot.references > 0)
		return;
	--m_TextureCount;
	m_Memory -= slot.width * slot.height * 4;
	slot.texture.Reset();
	// The key is built from the slot's name, so the entry must be erased before the name is
	// cleared.
	m_Index.erase(SSlotKey{slot.name, slot.padded});
	slot.name.clear();
}

void CTextureManager::ReleaseTextureByName(const std::string& name)
{
	const int index = FindTextureIndex(name);
	if (index >= 0)
		ReleaseTexture(index);
}

CBaseTexture* CTextureManager::GetTexture(int index) const
{
	return index >= 0 && index < SLOT_COUNT ? m_Slots[index].texture.Get() : nullptr;
}

CBaseTexture* CTextureManager::GetTextureByName(const std::string& name) const
{
	return GetTexture(FindTextureIndex(name));
}

int CTextureManager::FindTextureIndex(const std::string& name) const
{
	// The slot at the picture's own size is preferred; the padded one is found only when the first
	// is absent. Lookups and releases by name follow this order.
	for (const bool padded : {false, true})
	{
		auto found = m_Index.find(SSlotKey{name, padded});
		if (found != m_Index.end())
			return found->second;
	}
	return -1;
}

void CTextureManager::GetTextureSize(int index, int& width, int& height) const
{
	const bool inside = index >= 0 && index < SLOT_COUNT;
	width = inside ? m_Slots[index].width : 0;
	height = inside ? m_Slots[index].height : 0;
}

void CTextureManager::GetTextureSizeByName(const std::string& name, int& width, int& height) const
{
	GetTextureSize(FindTextureIndex(name), width, height);
}

int CTextureManager::GetReferenceCount(int index) const
{
	return index >= 0 && index < SLOT_COUNT ? m_Slots[index].references : 0;
}

uint64_t CTextureManager::GetTextureGeneration(int index) const
{
	return index >= 0 && index < SLOT_COUNT ? m_Slots[index].generation : 0;
}

bool CTextureManager::ReloadTexture(int index, bool cube)
{
	if (index < 0 || index >= SLOT_COUNT || m_Slots[index].references == 0)
		return false;
	STextureSlot& slot = m_Slots[index];
	// The old texture is let go before the new one is read, so after a failed reload the slot
	// stays taken but empty. Index, name and references do not change.
	slot.texture.Reset();
	int width = 0;
	int height = 0;
	slot.texture = Load(slot.name, cube, slot.padded, false, false, width, height);
	// Raised after a failed reload as well, since the old texture is gone either way.
	slot.generation = ++s_TextureGeneration;
	return static_cast<bool>(slot.texture);
}

bool CTextureManager::ReloadTextureByName(const std::string& name, bool cube)
{
	// Slots are stored under the name as the loader's caller wrote it, so a name given here with
	// forward slashes is also tried with backslashes.
	std::string backslashed = name;
	StringReplaceAll(backslashed, "/", "\\");
	// Both slots of the name, its own size and the widened copy sprites draw, are read again.
	bool found = false;
	bool reloaded = true;
	for (const bool padded : {false, true})
	{
		auto slot = m_Index.find(SSlotKey{name, padded});
		if (slot == m_Index.end())
			slot = m_Index.find(SSlotKey{backslashed, padded});
		if (slot == m_Index.end())
			continue;
		found = true;
		// Padded slots are loaded flat, so cube is dropped for them. ReloadTexture stands before
		// the && so that the second slot is read again even if the first failed.
		reloaded = ReloadTexture(slot->second, cube && !padded) && reloaded;
	}
	return found && reloaded;
}

void CTextureManager::LogInfo() const
{
	std::ostringstream text;
	text << "Texture manager info:\n--------------------\n\nNumber of textures: " << m_TextureCount << "\n\nTextures:\n";
	for (const STextureSlot& slot : m_Slots)
	{
		if (slot.references == 0)
			continue;
		// A slot with references but no texture comes from a load or reload that gave nothing.
		if (slot.texture)
			text << slot.name << " (" << slot.references << ")  [" << slot.width << "x" << slot.height << "]\n";
		else
			text << " *** ERROR *** " << slot.name << " (" << slot.references << ")  This texture wasn't loaded!\n";
	}
	text << "\n"
		 << "Memory (not very accurate): " << m_Memory << "\n";
	CLog("texturehandler", 578, LOG_APPLICATION_DEBUG) << SLogLines{text.str()};
}
