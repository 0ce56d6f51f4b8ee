// The gfx type "particleType": a cloud of 100 small textured triangles drifting from the origin at fixed random
// velocities, jumping back when they leave a sphere of radius 10, their texture turning a little every frame.
//
// Its entities are plain gfx entities; every Render of one advances and draws the cloud.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Random.h"
#include "graphics/ObjectType.h"
#include "graphics/ResourceRef.h"

class CBaseTexture;

class CParticleType : public CObjectType
{
public:
	static constexpr int EMITTER_COUNT = 100;
	static constexpr int PARTICLE_COUNT = 10000;

	struct SParticle
	{
		SVector3 position;
		uint32_t color = 0;
		SVector3 velocity;
	};

	struct SEmitter
	{
		float offsetY = 0.0f;
		float size = 1.0f;
		float halfWidth = 0.0f;
		float height = 0.0f;
		SVector3 centre;
		double time = 0.0;
	};

	// The type factory's maker of "particleType".
	static CGfxType* Make(CGraphics& graphics);

	CParticleType();
	~CParticleType() override;

	// "textureFile", then the gfx type's keys.
	void ReadMember(CScriptReader& reader, int keyword) override;
	// The texture, and every particle at the origin with a velocity of (-0.05 .. 0.05, 0 .. 0.1, -0.05 .. 0.05) from
	// the type's own generator, seeded by the type's name.
	void Load(CGraphics* graphics) override;
	void Unload(CGraphics* graphics) override;
	// Moves the first 100 particles one step, turns every emitter's texture by 0.01 radian and draws the emitters
	// added onto the scene.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;

	const std::vector<SParticle>& GetParticles() const { return m_Particles; }
	const std::array<SEmitter, EMITTER_COUNT>& GetEmitters() const { return m_Emitters; }

private:
	void MoveParticles();
	void DrawEmitters(CRenderDevice& device) const;

	std::string m_TextureFile;
	CResourceRef<CBaseTexture> m_Texture;
	std::array<SEmitter, EMITTER_COUNT> m_Emitters;
	std::vector<SParticle> m_Particles;
	CRandom m_Random;
};
