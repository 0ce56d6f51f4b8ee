/*
 * Compiles effect files and keeps the results in slots that are not removed again, so an index
 * handed out stays valid. LoadEffect adds a slot, with null when compiling failed; GetEffect reads
 * it and ReloadEffect renews it in place. m_Effects and m_FileNames grow together: index n is
 * position n - 1 in both.
 */
#include "graphics/EffectManager.h"

#include "core/ByteBuffer.h"
#include "core/FileException.h"
#include "core/Log.h"
#include "core/LogChannels.h"
#include "core/StringUtils.h"
#include "core/VfsFile.h"
#include "graphics/EffectCompiler.h"
#include "graphics/EffectIncludeHandler.h"

int CEffectManager::LoadEffect(const std::string& fileName, const std::string& key, CRenderDevice* device)
{
	// The reference puts a new key in the map with 0. When CompileEffect throws, the 0 stays and
	// the next call tries the file again; a compile error does use up an index, and later calls
	// answer it without compiling again.
	int& index = m_KeyIndex[key];
	if (index != 0)
		return index;
	CResourceRef<CShaderEffect> effect = CompileEffect(fileName, device);
	m_Effects.push_back(std::move(effect));
	m_FileNames.push_back(fileName);
	index = static_cast<int>(m_Effects.size());
	return index;
}

int CEffectManager::LoadEffectOf(const std::string& fileName, const std::string& key, CRenderDevice* device, const std::string& typeName)
{
	try
	{
		return LoadEffect(fileName, key, device);
	}
	catch (const CFileException& exception)
	{
		CLog("effects", __LINE__, LOG_VANTOR_ERROR) << "Effect " << fileName << " of " << typeName << " not found: " << exception.GetDescription()
												  << std::endl;
		return 0;
	}
}

CResourceRef<CShaderEffect> CEffectManager::CompileEffect(const std::string& fileName, CRenderDevice* device, CShaderEffectPool* pool)
{
	std::string path = fileName;
	StringSlashesForward(path);
	CVfsFile file(path, FILE_BINARY, false, "rb");
	CByteBuffer bytes;
	file.ReadAll(bytes);
	const std::string text(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
	// Includes resolve beside the file: fx/water.fx gives fx/, and a path without a slash gives
	// the empty root folder. This needs the slashes turned forward first.
	const size_t slash = path.rfind('/');
	const CEffectIncludeHandler include(slash == std::string::npos ? std::string() : path.substr(0, slash + 1));
	CResourceRef<CShaderEffect> effect;
	std::string messages;
	if (Failed(CEffectCompiler::CreateEffect(device, path, text, &include, pool, effect, messages)))
	{
		if (!messages.empty())
			CLog("effecthandler", 106, LOG_VANTOR_ERROR) << "D3DXCreateEffectFromFile failed for file: " << fileName << " with error: " << SLogLines{messages};
		else
			CLog("effecthandler", 111, LOG_VANTOR_ERROR) << "D3DXCreateEffectFromFile failed for file: " << fileName << ". Couldn't open file."
															  << std::endl;
	}
	return effect;
}

CShaderEffect* CEffectManager::GetEffect(int index) const
{
	return index >= 1 && index <= static_cast<int>(m_Effects.size()) ? m_Effects[static_cast<size_t>(index - 1)].Get() : nullptr;
}

CShaderEffect* CEffectManager::GetEffectByKey(const std::string& key)
{
	return GetEffect(m_KeyIndex[key]);
}

bool CEffectManager::ReloadEffect(const std::string& key, CRenderDevice* device)
{
	auto found = m_KeyIndex.find(key);
	if (found == m_KeyIndex.end() || found->second == 0)
		return false;
	const size_t position = static_cast<size_t>(found->second - 1);
	// A CFileException from here passes to the caller before anything has changed.
	CResourceRef<CShaderEffect> newer = CompileEffect(m_FileNames[position], device);
	if (!newer)
		return false;
	// Callers hold pointers to the effect, so the object stays and takes over the new content;
	// only a slot left null by a failed compile gets the new object.
	if (m_Effects[position])
		m_Effects[position]->TakeOver(*newer.Get());
	else
		m_Effects[position] = std::move(newer);
	return true;
}

void CEffectManager::OnLostDevice()
{
	for (const CResourceRef<CShaderEffect>& effect : m_Effects)
		if (effect)
			effect->OnLostDevice();
}

void CEffectManager::OnResetDevice()
{
	for (const CResourceRef<CShaderEffect>& effect : m_Effects)
		if (effect)
			effect->OnResetDevice();
}

std::vector<CShaderEffect*> CEffectManager::GetEffects() const
{
	std::vector<CShaderEffect*> effects;
	for (const CResourceRef<CShaderEffect>& effect : m_Effects)
		effects.push_back(effect.Get());
	return effects;
}
