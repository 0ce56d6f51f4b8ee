// The gfx type "flareType", also read as "gunSmoke": small particle systems (muzzle flashes, sparks, smoke puffs)
// whose entities move their particles and which the type draws as point sprites, batch by batch through its
// list of textures.
#pragma once

#include <string>
#include <vector>

#include "core/Random.h"
#include "graphics/ObjectType.h"
#include "graphics/ResourceRef.h"

class CBaseTexture;
class CVertexBuffer;

// One particle of a flare: where it is relative to the entity, how fast it moves (units per second), how big it
// is drawn (the first particle's size counts for all).
struct SFlareParticle
{
	SVector3 position;
	SVector3 velocity;
	float size = 0.0f;
};

class CFlareType : public CObjectType
{
public:
	static constexpr int MAX_TEXTURES = 25;

	// The type factory's maker of "flareType" and "gunSmoke".
	static CGfxType* Make(CGraphics& graphics);

	explicit CFlareType(CGraphics& graphics);

	// "textureFile" (a list of names, at most 25 kept) and "nr" (read, kept nowhere), then the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// Reads the textures and seeds the generator the entities take their seeds from.
	void Load(CGraphics* graphics) override;
	void Unload(CGraphics* graphics) override;
	// A flare entity of the type, on the graphics object's clock.
	CRenderObject* CreateInstance() override;
	// The point buffer and the textures go with the device; the textures of a loaded type come back with it.
	void OnDeviceLost() override;
	void OnDeviceReset() override;

	// Draws the particles' positions as point sprites: with t textures, batch i draws the i-th t-th of the
	// particles with texture (frame + i) mod t; without textures one batch in the fallback texture.
	void DrawParticles(const std::vector<SFlareParticle>& particles, int frame, CBaseTexture* fallback);
	// The seed of a new entity's generator: the next draw of the type's own generator.
	uint32_t TakeEntitySeed();

	const std::vector<std::string>& GetTextureFiles() const { return m_TextureFiles; }
	int GetLoadedTextureCount() const;
	// How many points the last draw held; -1 until a draw, and again after every key read.
	int GetParticleCount() const { return m_ParticleCount; }
	// Additive blending unless set.
	void SetBlend(bool blend) { m_Blend = blend; }

private:
	void LoadTextures();
	// Copies the positions into the point buffer, made larger when it holds fewer points.
	bool FillPoints(const std::vector<SFlareParticle>& particles);

	CGraphics& m_Graphics;
	std::vector<std::string> m_TextureFiles;
	std::vector<CResourceRef<CBaseTexture>> m_Textures;
	CResourceRef<CVertexBuffer> m_Points;
	int m_Capacity = 0;
	int m_ParticleCount = -1;
	bool m_Blend = false;
	CRandom m_Random;
};
