// "projectionType": a picture projected onto the map, with its pulse, spin, growth and fade settings.
#pragma once

#include <string>

#include "graphics/ObjectType.h"

class CProjectionType : public CObjectType
{
public:
	static constexpr const char* EFFECT_FILE = "gfx/FX/project.fx";
	static constexpr const char* EFFECT_KEY = "projectioneffect";

	CProjectionType() = default;
	~CProjectionType() override;

	// "textureFile", "additative", "pulsating", "expanding", "size", "pulseLowest", "pulseSpeed", "spin",
	// "duration" and "fadeout".
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Takes the texture and the projection effect.
	void Load(CGraphics* graphics) override;
	// Gives the texture back.
	void Unload(CGraphics* graphics) override;

	int GetEffectIndex() const { return m_Effect; }
	int GetTextureIndex() const { return m_Texture; }
	const std::string& GetTextureFile() const { return m_TextureFile; }
	bool IsAdditive() const { return m_Additive; }
	bool IsPulsating() const { return m_Pulsating; }
	float GetExpanding() const { return m_Expanding; }
	float GetSize() const { return m_Size; }
	float GetPulseLowest() const { return m_PulseLowest; }
	float GetPulseSpeed() const { return m_PulseSpeed; }
	float GetSpin() const { return m_Spin; }
	float GetDuration() const { return m_Duration; }
	float GetFadeout() const { return m_Fadeout; }

private:
	CGraphics* m_Graphics = nullptr;
	int m_Effect = -1;
	int m_Texture = -1;
	std::string m_TextureFile;
	bool m_Additive = false;
	bool m_Pulsating = false;
	float m_Expanding = 0.0f;
	float m_Size = 1.0f;
	float m_PulseLowest = 0.4f;
	float m_PulseSpeed = 3.0f;
	float m_Spin = 0.0f;
	float m_Duration = 0.0f;
	float m_Fadeout = 0.0f;
};
