// The base of every graphic resource a ".gfx" file describes: a named, counted type loaded in a phase of the game.
//
// Fonts, sprite types, object types and light types derive from it; the graphics object keeps them by name, loads
// those of the running phase (front end or game) and tells them about device loss.
#pragma once

#include <cstdint>
#include <string>

#include "script/Persistent.h"

class CGraphics;
class CRenderDevice;
class CShaderEffect;
struct SMatrix;

class CGfxType : public CPersistent
{
public:
	// The phase of the game that keeps a type loaded; LOAD_ALWAYS types load at start-up.
	enum ELoadType
	{
		LOAD_ALWAYS = 0,
		LOAD_FRONTEND = 1,
		LOAD_BACKEND = 2,
		LOAD_INGAME = 3,
	};

	// Gfx types are read from ".gfx" files and never written.
	void WriteMembers(CScriptWriter&) const override {}
	// "name", "loadType" and "norefcount"; other keys are reported and skipped.
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Makes and frees the type's device resources: textures, effects, meshes.
	virtual void Load(CGraphics* graphics) = 0;
	virtual void Unload(CGraphics* graphics) = 0;
	// Draws an object of the type; the base draws nothing.
	virtual void Render(CGraphics*, CRenderDevice*, const SMatrix*, float, int16_t) {}
	// Draws the type's bare geometry; the base draws nothing.
	virtual void RenderGeometry(CGraphics*, int) {}
	// One more or one less user; the count never falls below 0.
	virtual void AddRef() { ++m_References; }
	virtual void Release();
	// Types with resources a device loss destroys free them here and make them again on the reset.
	virtual void OnDeviceLost() {}
	virtual void OnDeviceReset() {}
	// The effect and technique the interface pass draws the type's objects with when they name none; none here.
	virtual CShaderEffect* GetEffect() const { return nullptr; }
	virtual const std::string& GetTechniqueName() const;
	// The type database keeps only types that answer true after reading.
	virtual bool IsValid() const { return true; }

	const std::string& GetName() const { return m_Name; }
	void SetName(const std::string& name) { m_Name = name; }
	int GetReferenceCount() const { return m_References; }
	bool IsNoRefCount() const { return m_NoRefCount; }
	ELoadType GetLoadType() const { return m_LoadType; }
	// Set by the type database just before Load, cleared just before Unload.
	bool IsLoaded() const { return m_Loaded; }
	void SetLoaded(bool loaded) { m_Loaded = loaded; }
	// The keyword of the ".gfx" block that made the type; KEYWORD_NONE until the type factory sets it.
	int GetKeyword() const { return m_Keyword; }
	void SetKeyword(int keyword) { m_Keyword = keyword; }

	// "FRONTEND", "BACKEND" and "INGAME", exactly as written; LOAD_ALWAYS for anything else.
	static ELoadType ParseLoadType(const std::string& text);

protected:
	CGfxType();

	std::string m_Name;

private:
	int m_Keyword;
	int m_References = 0;
	bool m_NoRefCount = false;
	ELoadType m_LoadType = LOAD_ALWAYS;
	bool m_Loaded = false;
};
