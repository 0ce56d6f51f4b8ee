// A vertex-animated model as a data-language file holds it: frames of whole vertex lists, the playing speed and the texture.
//
//   animation = {
//       speed = 25                 # frames a second
//       version = 1.0
//       versionName = "..."
//       frames = 10                # as declared; the frame blocks themselves count
//       stance = "..."
//       EffectStartFrame = 3       # the frame at which objects carried at locators start their effects
//       textureFile = "gfx/models/cannon.tga"
//       frame = { ... }            # see MeshAnimationFrame.h, one block a frame
//   }
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/MeshAnimationFrame.h"
#include "script/Persistent.h"

class CMeshAnimation : public CPersistent
{
public:
	CMeshAnimation() = default;
	CMeshAnimation(const CMeshAnimation&) = delete;
	CMeshAnimation& operator=(const CMeshAnimation&) = delete;

	// The version, version name, declared frame count, texture and frames; the speed, stance and effect start
	// frame are not written.
	void WriteMembers(CScriptWriter& writer) const override;
	void ReadMember(CScriptReader& reader, int keyword) override;

	// Drops every frame; the effect start frame becomes 0.
	void ClearFrames();
	void AddFrame(std::unique_ptr<CMeshAnimationFrame> frame) { m_Frames.push_back(std::move(frame)); }
	const std::vector<std::unique_ptr<CMeshAnimationFrame>>& GetFrames() const { return m_Frames; }

	float GetSpeed() const { return m_Speed; }
	void SetSpeed(float speed) { m_Speed = speed; }
	float GetVersion() const { return m_Version; }
	const std::string& GetVersionName() const { return m_VersionName; }
	int GetDeclaredFrameCount() const { return m_DeclaredFrames; }
	const std::string& GetStance() const { return m_Stance; }
	uint16_t GetEffectStartFrame() const { return m_EffectStartFrame; }
	void SetEffectStartFrame(uint16_t frame) { m_EffectStartFrame = frame; }
	const std::string& GetTextureFile() const { return m_TextureFile; }
	void SetTextureFile(const std::string& file) { m_TextureFile = file; }

private:
	float m_Speed = 0.0f;
	float m_Version = 0.0f;
	std::string m_VersionName;
	int m_DeclaredFrames = 0;
	std::string m_Stance;
	uint16_t m_EffectStartFrame = 0;
	std::vector<std::unique_ptr<CMeshAnimationFrame>> m_Frames;
	std::string m_TextureFile;
};
