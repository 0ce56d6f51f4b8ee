/*
 * Moves and draws a cloud of triangles that belongs to the type, not to its entities. Load seeds
 * the generator and deals out velocities, then each Render moves the particles one step and draws
 * the emitters that follow them. The step does not depend on the time passed in, so two entities
 * of one type drawn in a frame move the shared cloud twice.
 */
#include "graphics/ParticleType.h"

#include <bit>
#include <cmath>

#include "graphics/Graphics.h"
#include "graphics/ParticleRandom.h"
#include "graphics/RenderDevice.h"
#include "script/Keywords.h"
#include "script/ScriptReader.h"

namespace
{
	struct SEmitterVertex
	{
		float x, y, z;
		uint32_t color;
		float u, v;
	};
	// The layout must match EMITTER_FVF: 12 bytes of position, 4 of colour and 8 of texture
	// coordinates.
	static_assert(sizeof(SEmitterVertex) == 24);

	constexpr uint32_t EMITTER_FVF = FVF_XYZ | FVF_DIFFUSE | FVF_TEX1;
	constexpr uint32_t PARTICLE_START_COLOR = 0xFF7F7F66u;
	constexpr uint32_t PARTICLE_MOVING_COLOR = 0xFFFF0066u;
	// The three angles are 90, 210 and 330 degrees, a third of a turn apart, so the corners cut an
	// equilateral triangle out of the texture.
	constexpr double EMITTER_QUARTER_TURN = 1.5707963705062866;
	constexpr double EMITTER_RIGHT_CORNER = 3.6651925783789157;
	constexpr double EMITTER_LEFT_CORNER = 5.759588786251545;

	// A texture coordinate on the circle inscribed in the texture, at the angle.
	SEmitterVertex EmitterCorner(float x, float y, float z, uint32_t color, double angle)
	{
		// Maps the cosine and sine from -1 .. 1 to 0 .. 1: an angle of 90 degrees gives (0.5, 1).
		return SEmitterVertex{x, y, z, color, static_cast<float>((std::cos(angle) + 1.0) / 2.0), static_cast<float>((std::sin(angle) + 1.0) / 2.0)};
	}

	uint32_t EmitterFloatState(float value)
	{
		// Render states are 32-bit integers, so a float travels as its bit pattern: 1.0f becomes
		// 0x3F800000.
		return std::bit_cast<uint32_t>(value);
	}
}

CGfxType* CParticleType::Make(CGraphics&)
{
	return new CParticleType();
}

CParticleType::CParticleType()
	: m_Particles(PARTICLE_COUNT)
{
}

CParticleType::~CParticleType() = default;

void CParticleType::ReadMember(CScriptReader& reader, int keyword)
{
	if (keyword == KEYWORD_TEXTUREFILE)
		reader.ReadString(m_TextureFile);
	else
		CObjectType::ReadMember(reader, keyword);
}

void CParticleType::Load(CGraphics* graphics)
{
	// Lets go of the texture of an earlier load, so an empty file name leaves none.
	m_Texture.Reset();
	int width = 0;
	int height = 0;
	if (!m_TextureFile.empty())
		m_Texture = graphics->GetTextureManager().LoadTextureFile(m_TextureFile, false, width, height);
	// Seeding again on every load repeats the same velocities. The name must be set before this.
	m_Random.seed = ParticleSeed(m_Name);
	for (SParticle& particle : m_Particles)
	{
		// Separate locals fix the order of the draws, and with it which draw goes to which axis.
		const float r1 = DrawParticleUnit(m_Random);
		const float r2 = DrawParticleUnit(m_Random);
		const float r3 = DrawParticleUnit(m_Random);
		// A draw of 0.5 gives no sideways motion. The y part is never negative, so the cloud
		// rises.
		particle.velocity = SVector3{r1 * 0.1f - 0.05f, r2 * 0.1f, r3 * 0.1f - 0.05f};
		particle.position = SVector3{};
		particle.color = PARTICLE_START_COLOR;
	}
}

void CParticleType::Unload(CGraphics*)
{
	m_Texture.Reset();
}

void CParticleType::MoveParticles()
{
	for (int i = 0; i < EMITTER_COUNT; ++i)
	{
		SEmitter& emitter = m_Emitters[i];
		emitter.halfWidth = 10.0f;
		emitter.height = 10.0f;
		emitter.time += 0.01;
		SParticle& particle = m_Particles[i];
		SVector3& p = particle.position;
		p = SVector3{p.x + particle.velocity.x, p.y + particle.velocity.y, p.z + particle.velocity.z};
		// The centre is copied before the jump back, so the step that leaves the sphere is still
		// drawn where it ended.
		emitter.centre = p;
		// Compares squares, 100 for a radius of 10, which saves the root.
		if (p.x * p.x + p.y * p.y + p.z * p.z > 100.0f)
			p = SVector3{};
		particle.color = PARTICLE_MOVING_COLOR;
	}
}

void CParticleType::Render(CGraphics*, CRenderDevice* device, const SMatrix*, float, int16_t)
{
	MoveParticles();
	// The cloud moves even when there is no device to draw it.
	if (device != nullptr)
		DrawEmitters(*device);
}

void CParticleType::DrawEmitters(CRenderDevice& device) const
{
	// Just this state is read and put back; the states reset after the draw get fixed values.
	const uint32_t destinationBlend = device.GetRenderState(RS_DESTBLEND);
	device.SetTexture(0, m_Texture.Get());
	// Without depth writes the overlapping triangles do not hide one another.
	device.SetRenderState(RS_ZWRITEENABLE, 0);
	device.SetRenderState(RS_ALPHABLENDENABLE, 1);
	device.SetRenderState(RS_DESTBLEND, BLEND_ONE);
	device.SetRenderState(RS_POINTSPRITEENABLE, 1);
	device.SetRenderState(RS_POINTSCALEENABLE, 1);
	device.SetRenderState(RS_POINTSIZE, EmitterFloatState(10.08f));
	device.SetRenderState(RS_POINTSIZE_MIN, EmitterFloatState(0.0f));
	device.SetRenderState(RS_POINTSCALE_A, EmitterFloatState(0.0f));
	device.SetRenderState(RS_POINTSCALE_B, EmitterFloatState(0.0f));
	device.SetRenderState(RS_POINTSCALE_C, EmitterFloatState(1.0f));
	// All emitters in one draw: each is a triangle of its own, coloured as its particle.
	std::array<SEmitterVertex, EMITTER_COUNT * 3> vertices;
	for (int i = 0; i < EMITTER_COUNT; ++i)
	{
		const SEmitter& e = m_Emitters[i];
		const uint32_t color = m_Particles[i].color;
		// With the centre at the origin, size 1 and height 10, the top is 11 and the bottom -9.
		// The size shifts the triangle, while halfWidth and height set its extent.
		const float top = e.offsetY + e.centre.y + e.height + e.size;
		const float bottom = e.offsetY + e.centre.y - e.height + e.size;
		vertices[i * 3] = EmitterCorner(e.centre.x + e.size, top, e.centre.z, color, e.time + EMITTER_QUARTER_TURN);
		vertices[i * 3 + 1] = EmitterCorner(e.centre.x + e.size + e.halfWidth, bottom, e.centre.z, color, e.time + EMITTER_RIGHT_CORNER);
		vertices[i * 3 + 2] = EmitterCorner(e.centre.x + e.size - e.halfWidth, bottom, e.centre.z, color, e.time + EMITTER_LEFT_CORNER);
	}
	device.SetFVF(EMITTER_FVF);
	// The count is in triangles: 100 of them use the 300 vertices.
	device.DrawPrimitiveUP(PRIMITIVE_TRIANGLELIST, EMITTER_COUNT, vertices.data(), sizeof(SEmitterVertex));
	device.SetRenderState(RS_POINTSPRITEENABLE, 0);
	device.SetRenderState(RS_POINTSCALEENABLE, 0);
	device.SetRenderState(RS_ZWRITEENABLE, 1);
	device.SetRenderState(RS_ALPHABLENDENABLE, 1);
	device.SetRenderState(RS_DESTBLEND, destinationBlend);
}
