// Every texture of the program in one fixed table of counted slots, found by file name.
//
// Sprite types, fonts, meshes and the map ask for a texture by file name and keep the slot index they get; asking
// again for the same name only counts one more user. A ".tga" name is served from a ".dds" file of the same name when
// one exists, a name holding "-VOLUME" loads as a volume texture, and a changed file can be read again in place. Files
// are read through the virtual file system. A flat picture is stored in its own size, or for sprites widened to the next
// power of two in each side (the picture at the top left), as sprites take their texture coordinates; the two are kept
// in slots of their own, so that a name's storage never depends on who asked for it first, and either slot keeps the
// picture's own size. Slot indices run from 0 to 9,999; -1 means no texture.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "graphics/BaseTexture.h"
#include "graphics/ResourceRef.h"

class CRenderDevice;

class CTextureManager
{
public:
	static constexpr int SLOT_COUNT = 10000;
	// The largest texture file: one byte less than the load buffer.
	static constexpr int32_t MAX_FILE_SIZE = 16777215;

	CTextureManager();
	virtual ~CTextureManager();
	CTextureManager(const CTextureManager&) = delete;
	CTextureManager& operator=(const CTextureManager&) = delete;

	// The device the textures are made on, set before the first load.
	void SetDevice(CRenderDevice* device) { m_Device = device; }

	// The slot of the name with one more user; a name not loaded yet is read first, and a file that is
	// missing or cannot be read still takes a slot, without texture. logMissing logs a missing file; cube
	// loads a cube texture. -1, with an error logged, when every slot is taken.
	int LoadTexture(const std::string& name, bool logMissing, bool cube);
	// The same for a flat picture that sprites draw, stored widened to the next powers of two: a slot of its own
	// beside the one LoadTexture gives for the same name.
	int LoadPaddedTexture(const std::string& name, bool logMissing);
	// Takes a free slot with one user for a texture made elsewhere, keeping the reference it is given;
	// -1, with an error logged, when every slot is taken.
	int RegisterTexture(const std::string& name, CResourceRef<CBaseTexture> texture, int width, int height);
	// A texture read from the file for the caller alone, outside the slots: null, with the reason logged, when the file
	// is missing or cannot be read. The ".dds" twin of a ".tga" name is read when it exists; padded widens a flat one to
	// the next powers of two, as a sprite draws it.
	CResourceRef<CBaseTexture> LoadTextureFile(const std::string& name, bool cube, int& width, int& height, bool padded = false);
	// One user less; the last one frees the slot and its name. An index that holds no texture is ignored.
	void ReleaseTexture(int index);
	void ReleaseTextureByName(const std::string& name);

	// Null for an index outside 0 to 9,999 and for a name that is not loaded. A name is looked up in its own size first,
	// then widened, here and in the other operations by name.
	CBaseTexture* GetTexture(int index) const;
	CBaseTexture* GetTextureByName(const std::string& name) const;
	// -1 for a name that is not loaded.
	int FindTextureIndex(const std::string& name) const;
	// 0 x 0 for an index outside 0 to 9,999 and for a name that is not loaded.
	void GetTextureSize(int index, int& width, int& height) const;
	void GetTextureSizeByName(const std::string& name, int& width, int& height) const;
	int GetReferenceCount(int index) const;
	// A number that no texture of any slot had before, taken when the slot is filled or read again: what was drawn from
	// the slot's texture under another number is stale. 0 for an index outside 0 to 9,999.
	uint64_t GetTextureGeneration(int index) const;
	int GetTextureCount() const { return m_TextureCount; }
	// Width x height x 4 bytes added up over the textures held.
	int GetMemory() const { return m_Memory; }

	// Reads the slot's file again into the slot, which keeps its size and users; false for a free slot
	// and for a file that is missing or cannot be read (the slot then holds no texture).
	bool ReloadTexture(int index, bool cube);
	// The slots of the name, or of the name with "/" written as "\", read again: the one in its own size and the widened
	// one; false when it has none or one cannot be read.
	bool ReloadTextureByName(const std::string& name, bool cube);

	// Logs the report of every slot held, with its users and size, and the memory figure.
	void LogInfo() const;

private:
	struct STextureSlot
	{
		CResourceRef<CBaseTexture> texture;
		std::string name;
		int width = 0;
		int height = 0;
		int references = 0;
		// Stored widened to the next powers of two; read again so.
		bool padded = false;
		uint64_t generation = 0;
	};

	// The next free slot from the hint on, or -1 when every slot is taken.
	int FindFreeSlot();
	int LoadSlot(const std::string& name, bool logMissing, bool cube, bool padded);
	// Fills a free slot with one user.
	int TakeSlot(const std::string& name, CResourceRef<CBaseTexture> texture, int width, int height, bool padded);
	// Reads the texture of the name: the ".dds" twin of a ".tga" name when it exists, a cube when asked, a
	// volume for a name holding "-VOLUME", a flat one widened to powers of two when padded. Null when there is none, with
	// a missing file and a file that cannot be read logged as asked; width and height are those of the picture read.
	CResourceRef<CBaseTexture> Load(const std::string& name, bool cube, bool padded, bool logMissing, bool logFailure, int& width,
		int& height);

	std::vector<STextureSlot> m_Slots;
	// A slot's name and whether it is stored widened.
	using SSlotKey = std::pair<std::string, bool>;
	std::map<SSlotKey, int> m_Index;
	CRenderDevice* m_Device = nullptr;
	int m_TextureCount = 0;
	int m_Memory = 0;
	std::unique_ptr<uint8_t[]> m_LoadBuffer;
};
