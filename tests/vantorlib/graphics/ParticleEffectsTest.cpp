// Particle emitters, battle arrows, flares and gun smoke, and 3D progress bars: how they move, queue and draw, and
// that their random numbers never touch the synchronised stream.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GfxFolder.h"
#include "GraphicsFixture.h"
#include "HandClock.h"
#include "core/SynchedRandom.h"
#include "graphics/BattleArrowEntity.h"
#include "graphics/BattleArrowType.h"
#include "graphics/FlareEntity.h"
#include "graphics/FlareType.h"
#include "graphics/ParticleType.h"
#include "graphics/ProgressBar3DEntity.h"
#include "graphics/ProgressBar3DType.h"
#include "graphics/RecordingRenderDevice.h"

namespace
{
// Fixture for tests that share one script of types. Each test gets freshly loaded types, a clock
// that stands still until the test moves it, and empty arrow lists, so a test looks up a type by
// name, renders it or an instance of it, and reads the state back.
class ParticleEffects : public CGraphicsFixture
{
protected:
	void SetUp() override
	{
		CGraphicsFixture::SetUp();
		// A fatal failure in SetUp keeps the test body from running, so no test goes on to load
		// types without its folder.
		ASSERT_TRUE(m_Folder.IsStarted());
		MakeGraphics();
		// Some entries leave values out or give odd ones on purpose: "retreat" has just a name, so
		// its values are the defaults, and "flat" gives a word where borderSize takes a number.
		m_Graphics->Read(*ReaderOf(R"(
objectTypes = {
	particleType = { name = "sparks" textureFile = "gfx/particle.tga" }
	particleType = { name = "embers" textureFile = "gfx/particle.tga" }
	battlearrow = { name = "attack" textureFile = "gfx/arrow_body.tga" x = 12.5 y = 3 nofade = yes textureloop = 2.5 }
	battlearrow = { name = "retreat" }
	flareType = { name = "spark" textureFile = { "gfx/flare.tga" "gfx/smoke.tga" "gfx/particle.tga" } nr = 7 }
	gunSmoke = { name = "smoke" textureFile = { "gfx/smoke.tga" } }
	progressbar3dType = { name = "siege" size = { x = 100 y = 10 } borderSize = 2.0 effectFile = "gfx/FX/progressbar3d.fx" }
	progressbar3dType = { name = "flat" size = { x = 100 y = 10 } borderSize = wide vertical = no }
}
)"));
		m_Graphics->LoadAllTypes();
		// The seconds are static and outlive a test, so they are set back here; otherwise a test
		// would start at whatever time the last one left.
		CHandClock::Seconds() = 100.0;
		// The lists are static too. Arrows queued by an earlier test would upset the counts of the
		// next one.
		CBattleArrowEntity::GetLists().clear();
	}

	template <class T>
	T& Type(const std::string& name)
	{
		// The name must stand in the script above and T must be the class it makes, because the
		// result of the cast is used without a check.
		return *dynamic_cast<T*>(m_Graphics->GetObjectType(name));
	}

	void RenderOnce(CRenderObject& object) { object.Render(m_Graphics.get(), m_Graphics->GetDevice(), &object.GetWorldMatrix(), 0.0f, 0); }

	// Renders the type itself, not an instance, so no world matrix is passed. Each call is one
	// step of the particles, whatever the clock says.
	static void RenderParticles(CParticleType& type, CGraphics& graphics, int frames)
	{
		for (int frame = 0; frame < frames; ++frame)
			type.Render(&graphics, graphics.GetDevice(), nullptr, 0.0f, 0);
	}

	CGfxFolder m_Folder;
	CHandClock m_Clock;
};

// Squared, so that a limit can be compared without a root: a radius of 10 becomes 100. The result
// is exactly 0 for a particle at the origin.
float ParticleSquaredLength(const SVector3& v)
{
	return v.x * v.x + v.y * v.y + v.z * v.z;
}
}

// Looks at the particles as loading left them, before any frame. The upper bounds are excluded: x
// and z lie in [-0.05, 0.05) and y in [0, 0.1).
TEST_F(ParticleEffects, ParticlesStartAtTheOriginWithinTheirVelocityRanges)
{
	for (const CParticleType::SParticle& particle : Type<CParticleType>("sparks").GetParticles())
	{
		EXPECT_EQ(ParticleSquaredLength(particle.position), 0.0f);
		EXPECT_GE(particle.velocity.x, -0.05f);
		EXPECT_LT(particle.velocity.x, 0.05f);
		EXPECT_GE(particle.velocity.y, 0.0f);
		EXPECT_LT(particle.velocity.y, 0.1f);
		EXPECT_GE(particle.velocity.z, -0.05f);
		EXPECT_LT(particle.velocity.z, 0.05f);
	}
}

TEST_F(ParticleEffects, ParticlesRestartOnTheFrameTheyLeaveTheSphereAndEmittersTurnBySteps)
{
	CParticleType& type = Type<CParticleType>("sparks");
	int restarts = 0;
	// As loaded, a particle moves at most about 0.122 units a frame, the length of (0.05, 0.1,
	// 0.05), so it needs at least 82 frames to pass the radius of 10. 400 frames leave room for
	// restarts.
	for (int frame = 1; frame <= 400; ++frame)
	{
		// A copy, because the render overwrites the particle and the check below needs its place
		// and velocity from before the frame.
		const CParticleType::SParticle first = type.GetParticles()[0];
		RenderParticles(type, *m_Graphics, 1);
		for (int i = 0; i < CParticleType::EMITTER_COUNT; ++i)
		{
			ASSERT_LE(ParticleSquaredLength(type.GetParticles()[i].position), 100.0f) << "particle " << i << " frame " << frame;
			// Emitter time grows by 0.01 a frame, so it reads 4.0 after the last one. The
			// tolerance takes up the rounding of the repeated sums.
			EXPECT_NEAR(type.GetEmitters()[i].time, frame * 0.01, 1e-9);
		}
		const SVector3 moved{first.position.x + first.velocity.x, first.position.y + first.velocity.y, first.position.z + first.velocity.z};
		// Repeats the step by hand. From (0, 9.98, 0) with velocity (0, 0.05, 0) the particle
		// would reach 10.03, whose square is about 100.6, so this same frame must already show it
		// back at the origin.
		if (ParticleSquaredLength(moved) > 100.0f)
		{
			EXPECT_EQ(ParticleSquaredLength(type.GetParticles()[0].position), 0.0f);
			++restarts;
		}
	}
	// Without a restart the check inside the loop would never have run and the test would prove
	// nothing.
	EXPECT_GT(restarts, 0);
	EXPECT_EQ(ParticleSquaredLength(type.GetParticles()[100].position), 0.0f) << "only the first 100 particles move";
}

TEST_F(ParticleEffects, ParticlesAndFlaresLeaveTheSynchronisedStreamAloneAndRepeatByType)
{
	// Taken before the first frame and compared for equality at the end, so a single draw from the
	// synchronised stream fails the test.
	const uint32_t draws = GetSynchedRandomDrawCount();
	CParticleType& sparks = Type<CParticleType>("sparks");
	RenderParticles(sparks, *m_Graphics, 1000);
	auto& flare = *dynamic_cast<CFlareEntity*>(Type<CFlareType>("smoke").CreateInstance());
	std::unique_ptr<CRenderObject> owned(&flare);
	flare.SetMode(5);
	// The loop below moves the clock by 1000 * 0.05 = 50 seconds, far beyond this interval, so
	// puffs come due again and again and their random numbers are really used.
	flare.SetInterval(0.5f);
	for (int puff = 0; puff < 20; ++puff)
		flare.RespawnPuff(-1);
	for (int frame = 0; frame < 1000; ++frame)
	{
		CHandClock::Seconds() += 0.05;
		RenderOnce(flare);
	}
	EXPECT_EQ(GetSynchedRandomDrawCount(), draws);

	// The same type read and loaded again places its particles as before; another type does not.
	const CParticleType::SParticle after = sparks.GetParticles()[7];
	// Loading starts the type's random sequence anew. The same 1000 frames must follow, or the two
	// states would not be comparable.
	sparks.Load(m_Graphics.get());
	RenderParticles(sparks, *m_Graphics, 1000);
	// Exact equality is meant: the same numbers in the same order give the same bits.
	EXPECT_EQ(sparks.GetParticles()[7].position.x, after.position.x);
	EXPECT_EQ(sparks.GetParticles()[7].position.y, after.position.y);
	// The two types differ in the script by name alone, so the different velocity shows that the
	// sequence depends on the type.
	EXPECT_NE(Type<CParticleType>("embers").GetParticles()[7].velocity.x, sparks.GetParticles()[7].velocity.x);
}

TEST_F(ParticleEffects, BattleArrowsQueueInTheirListsUntilTheFrameDrawsThem)
{
	CBattleArrowType& attack = Type<CBattleArrowType>("attack");
	EXPECT_FLOAT_EQ(attack.GetLength(), 12.5f);
	EXPECT_FLOAT_EQ(attack.GetWidth(), 3.0f);
	EXPECT_FLOAT_EQ(attack.GetTextureLoop(), 2.5f);
	EXPECT_TRUE(attack.IsNoFade());
	EXPECT_GE(attack.GetTexture(), 0);
	EXPECT_FLOAT_EQ(Type<CBattleArrowType>("retreat").GetStart(), 5.0f);
	EXPECT_GT(attack.GetEffectIndex(), 0);
	// Both arrow types get the same effect index, so they share one effect.
	EXPECT_EQ(attack.GetEffectIndex(), Type<CBattleArrowType>("retreat").GetEffectIndex());

	std::unique_ptr<CRenderObject> owned(attack.CreateInstance());
	auto& arrow = dynamic_cast<CBattleArrowEntity&>(*owned);
	EXPECT_EQ(arrow.HitTest(0.0f, 0.0f, nullptr, SVector3{0.0f, 0.0f, 1.0f}, true), -1.0f);
	arrow.SetListIndex(3);
	RenderOnce(arrow);
	// List index 3 needs the lists 0 to 3, hence four. This is an assertion because the next line
	// indexes the last of them.
	ASSERT_EQ(CBattleArrowEntity::GetLists().size(), 4u);
	EXPECT_EQ(CBattleArrowEntity::GetLists()[3].size(), 1u);
	RenderOnce(arrow);
	// An arrow rendered twice is queued twice; the list does not filter duplicates.
	EXPECT_EQ(CBattleArrowEntity::GetLists()[3].size(), 2u);
	EXPECT_TRUE(CBattleArrowEntity::GetLists()[0].empty());

	auto& device = static_cast<CRecordingRenderDevice&>(*m_Graphics->GetDevice());
	// The count so far is the base for the comparison. Two queued entries with two draws each add
	// 4.
	const int drawn = device.GetCalls().Count("DrawPrimitiveUP");
	CBattleArrowEntity::DrawLists(*m_Graphics);
	EXPECT_EQ(device.GetCalls().Count("DrawPrimitiveUP"), drawn + 4) << "a body and a head each";
	for (const CBattleArrowEntity::ArrowList& list : CBattleArrowEntity::GetLists())
		EXPECT_TRUE(list.empty());
	RenderOnce(arrow);
	// The lists are static and outlive the arrow, so its destructor must take it out, or the next
	// DrawLists would reach a dead object.
	owned.reset();
	EXPECT_TRUE(CBattleArrowEntity::GetLists()[3].empty()) << "a deleted arrow leaves its list";
}

TEST_F(ParticleEffects, FlaresRetireRelaunchAndAnimateByMode)
{
	CFlareType& type = Type<CFlareType>("spark");
	EXPECT_EQ(type.GetLoadedTextureCount(), 3);
	CFlareEntity flare(&type, m_Graphics->GetTextureManager(), m_Clock);
	EXPECT_FLOAT_EQ(flare.GetInterval(), -1.6f);

	// Mode 1: a particle leaving the box is parked and listed free; starting the effect relaunches it.
	flare.SetMode(1);
	// At a velocity of 3 along x, the one second added below is enough to carry it out of the box.
	flare.AddParticle(SFlareParticle{SVector3{}, SVector3{3.0f, 0.0f, 0.0f}, 1.0f});
	CHandClock::Seconds() += 1.0;
	flare.UpdateParticles();
	EXPECT_FLOAT_EQ(flare.GetParticles()[0].position.y, CFlareEntity::PARKED_Y);
	EXPECT_EQ(flare.GetFreeSet(), std::set<int>{0});
	flare.StartEffect();
	EXPECT_TRUE(flare.GetFreeSet().empty());
	EXPECT_EQ(ParticleSquaredLength(flare.GetParticles()[0].position), 0.0f);
	// The relaunched particle has the size it was added with.
	EXPECT_FLOAT_EQ(flare.GetParticles()[0].size, 1.0f);

	// Mode 4 shows half of ten particles: 6 to 9 are sent away, 5 stays.
	CFlareEntity shown(&type, m_Graphics->GetTextureManager(), m_Clock);
	shown.SetMode(4);
	// Half of ten puts the limit at 5, and just an index above the limit is sent away. The
	// particles have no velocity, so a change of y comes from the limit alone.
	shown.SetVisibleFraction(0.5f);
	for (int i = 0; i < 10; ++i)
		shown.AddParticle(SFlareParticle{SVector3{}, SVector3{}, 1.0f});
	shown.UpdateParticles();
	EXPECT_FLOAT_EQ(shown.GetParticles()[5].position.y, 0.0f);
	for (int i = 6; i < 10; ++i)
		EXPECT_FLOAT_EQ(shown.GetParticles()[i].position.y, -10000.0f) << i;

	// Mode 3 animates the texture ten frames a second, over 25 frames.
	CFlareEntity animated(&type, m_Graphics->GetTextureManager(), m_Clock);
	animated.SetMode(3);
	const double start = CHandClock::Seconds();
	// 2.55 seconds are frame 25, which wraps to 0, and 2.45 seconds are frame 24. The later time
	// comes first, so the frame must follow from the elapsed time and not from a counter. Both
	// times lie mid-frame, clear of rounding.
	for (const auto& [elapsed, frame] : {std::pair{2.55, 0}, std::pair{2.45, 24}})
	{
		CHandClock::Seconds() = start + elapsed;
		animated.UpdateParticles();
		EXPECT_EQ(animated.GetTextureFrame(), frame) << elapsed;
	}
}

TEST_F(ParticleEffects, GunSmokePuffsAtItsInterval)
{
	CFlareType& type = Type<CFlareType>("smoke");
	CFlareEntity idle(&type, m_Graphics->GetTextureManager(), m_Clock);
	CFlareEntity puffs(&type, m_Graphics->GetTextureManager(), m_Clock);
	const double start = CHandClock::Seconds();
	idle.SetMode(5);
	idle.AddParticle(SFlareParticle{SVector3{}, SVector3{1.0f, 0.0f, 0.0f}, 1.0f});
	puffs.SetMode(5);
	puffs.SetInterval(2.0f);
	for (int i = 0; i < 3; ++i)
		puffs.RespawnPuff(-1);

	// 1.3 seconds are less than the interval of 2, so no puff is due yet, but the three particles
	// have already ended and wait parked.
	CHandClock::Seconds() = start + 1.3;
	RenderOnce(puffs);
	EXPECT_EQ(puffs.GetFreeSet().size(), 3u);
	for (const SFlareParticle& particle : puffs.GetParticles())
		EXPECT_FLOAT_EQ(particle.position.y, CFlareEntity::PARKED_Y);
	// 2.1 seconds pass the interval, and one render relaunches all the waiting particles. They
	// stand exactly at the origin because they do not move in that same frame.
	CHandClock::Seconds() = start + 2.1;
	RenderOnce(puffs);
	EXPECT_TRUE(puffs.GetFreeSet().empty());
	for (const SFlareParticle& particle : puffs.GetParticles())
		EXPECT_EQ(ParticleSquaredLength(particle.position), 0.0f);
	// The stored time may lie up to 1.5 seconds ahead of the clock, which varies the gap between
	// puffs, so a range is checked instead of a value.
	EXPECT_GE(puffs.GetLastEmission(), start + 2.1);
	EXPECT_LE(puffs.GetLastEmission(), start + 2.1 + 1.5);

	// With the interval it starts with, smoke never puffs by itself.
	for (double t : {1.0, 10.0, 100.0})
	{
		// The clock steps back from 2.1 here, but this flare has not been rendered before, so for
		// it time just runs forward.
		CHandClock::Seconds() = start + t;
		RenderOnce(idle);
	}
	EXPECT_FLOAT_EQ(idle.GetParticles()[0].position.y, CFlareEntity::PARKED_Y);
	EXPECT_EQ(idle.GetLastEmission(), start);
}

TEST_F(ParticleEffects, FlaresDrawOneBatchPerTextureAndFollowTheDevice)
{
	CFlareType& type = Type<CFlareType>("spark");
	std::vector<SFlareParticle> particles(10, SFlareParticle{SVector3{}, SVector3{}, 2.0f});
	auto& device = static_cast<CRecordingRenderDevice&>(*m_Graphics->GetDevice());
	device.GetCalls().Clear();
	// Ten particles over three textures give 10 / 3 = 3 points each, starting at 0, 3 and 6. The
	// tenth is counted but not drawn.
	type.DrawParticles(particles, 1, nullptr);
	EXPECT_EQ(device.GetCalls().Count("DrawPrimitive POINTLIST"), 3);
	for (const char* batch : {"DrawPrimitive POINTLIST 0 3", "DrawPrimitive POINTLIST 3 3", "DrawPrimitive POINTLIST 6 3"})
		EXPECT_TRUE(device.GetCalls().Contains(batch)) << batch;
	EXPECT_EQ(type.GetParticleCount(), 10);

	// A display change takes the point buffer and the textures away and brings the textures back.
	m_Graphics->ChangeDisplayMode(800, 600, 0, false);
	EXPECT_EQ(type.GetLoadedTextureCount(), 3);
	// Cleared after the display change, so the one CreateVertexBuffer counted below comes from the
	// draw itself, which makes the buffer again when it is gone.
	device.GetCalls().Clear();
	type.DrawParticles(particles, 0, nullptr);
	EXPECT_EQ(device.GetCalls().Count("CreateVertexBuffer"), 1);
	EXPECT_EQ(device.GetCalls().Count("DrawPrimitive POINTLIST"), 3);
}

TEST_F(ParticleEffects, ProgressBarsKeepTheirValueAndLieAsTheTypeSays)
{
	CProgressBar3DType& siege = Type<CProgressBar3DType>("siege");
	std::unique_ptr<CRenderObject> bar(siege.CreateInstance());
	bar->SetGfxValue(150.0f);
	// The value is held to 100 at most.
	EXPECT_FLOAT_EQ(bar->GetGfxValue(), 100.0f);
	RenderOnce(*bar);
	// Sizes are divided by 100: 100 by 10 becomes 1.0 by 0.1. With no vertical entry the bar
	// stands upright, its height along y.
	EXPECT_FLOAT_EQ(siege.GetBarQuad()[3].x, 1.0f);
	EXPECT_FLOAT_EQ(siege.GetBarQuad()[3].y, 0.1f);
	// With a border of 2.0 the frame reaches 0.04 farther from the middle than the bar's 1.0.
	EXPECT_FLOAT_EQ(siege.GetFrameQuad()[0].x, -1.04f);
	EXPECT_FLOAT_EQ(siege.GetFrameQuad()[0].z, 0.01f);
	CProgressBar3DType& flat = Type<CProgressBar3DType>("flat");
	// The word in the script is no number, so the border falls back to 3.0.
	EXPECT_FLOAT_EQ(flat.GetBorderSize(), 3.0f);
	// With vertical = no the 0.1 of the size runs along z instead of y, and y holds a small lift
	// of 0.03.
	EXPECT_FLOAT_EQ(flat.GetBarQuad()[1].y, 0.03f);
	EXPECT_FLOAT_EQ(flat.GetBarQuad()[1].z, 0.1f);
}
