// The shader effects of the program, compiled from their effect files and kept by key.
//
// Gfx types, meshes, the map and the interface ask for an effect by file name and a key (most pass the file name as
// the key) and keep the index they get: 1 and up, 0 for none. Asking again with the same key answers the same index
// without reading anything. An effect whose file does not compile keeps its index with no effect, which drawing
// skips. Files and their includes are read through the virtual file system.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "graphics/ResourceRef.h"
#include "graphics/ShaderEffect.h"

class CRenderDevice;
class CShaderEffectPool;

class CEffectManager
{
public:
	CEffectManager() = default;
	virtual ~CEffectManager() = default;
	CEffectManager(const CEffectManager&) = delete;
	CEffectManager& operator=(const CEffectManager&) = delete;

	// The index of the key's effect, compiling the file for the device the first time the key is asked
	// for. A file the file system cannot open raises CFileException; a compile error is logged with the
	// file, its line and the compiler's message, and the index gets no effect.
	int LoadEffect(const std::string& fileName, const std::string& key, CRenderDevice* device);
	// LoadEffect for a type's effect: a file that cannot be opened is logged with the type's name and gives 0 (no
	// effect), and the type goes on without it.
	int LoadEffectOf(const std::string& fileName, const std::string& key, CRenderDevice* device, const std::string& typeName);
	// Null for 0 and for an index without effect.
	CShaderEffect* GetEffect(int index) const;
	// Null when the key has no effect; a key asked for here stands in the index with 0 until it is loaded.
	CShaderEffect* GetEffectByKey(const std::string& key);
	// Compiles the key's file again; on success the key's effect takes over what was compiled, so that every
	// holder of the effect and of its handles draws with the new file. False for an unknown key and for a file
	// that no longer compiles, which leaves the effect as it was.
	bool ReloadEffect(const std::string& key, CRenderDevice* device);
	void OnLostDevice();
	void OnResetDevice();
	// Every index's effect, null where there is none, index 1 first.
	std::vector<CShaderEffect*> GetEffects() const;
	// How many indices were handed out.
	int GetCount() const { return static_cast<int>(m_Effects.size()); }

	// The effect of the file, its shared parameters in the pool when one is given, or null with the error
	// logged; a file the file system cannot open raises CFileException.
	static CResourceRef<CShaderEffect> CompileEffect(const std::string& fileName, CRenderDevice* device, CShaderEffectPool* pool = nullptr);

private:

	std::vector<CResourceRef<CShaderEffect>> m_Effects;
	std::vector<std::string> m_FileNames;
	std::map<std::string, int> m_KeyIndex;
};
