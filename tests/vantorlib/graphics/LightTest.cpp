// Light types read from ".gfx" text, the lights made from them, and how many of a scene's lights reach the device.

#include <memory>
#include <vector>

#include "SceneFixture.h"

#include "graphics/Light.h"
#include "graphics/Scene.h"
#include "graphics/Viewport.h"

namespace
{
	class LightTypes : public CSceneFixture
	{
	protected:
		// Wraps the keys in a light type and makes a light from it. The name is the same on each
		// call, so a later reading has to replace the earlier type for the new keys to count.
		CLight* LightOf(const std::string& keys)
		{
			m_Graphics->Read(*ReaderOf("lightTypes = { lightType = { name = \"probe\" " + keys + " } }"));
			return m_Graphics->CreateLight("probe");
		}
	};

	// Alpha is compared too, so this means four zeros and not an opaque black.
	bool IsBlack(const SColorValue& colour)
	{
		return colour.r == 0.0f && colour.g == 0.0f && colour.b == 0.0f && colour.a == 0.0f;
	}
}

// The spot light is what an unmatched name falls back to: "directionallight" in lower case becomes
// a spot light, not a directional one.
TEST_F(LightTypes, TheKindIsMatchedExactlyAndEverythingElseIsCopiedAsWritten)
{
	struct SCase
	{
		const char* keys;
		ELightType kind;
	};
	for (const SCase& test : {SCase{"light = \"spotlight\"", LIGHT_SPOT}, SCase{"light = \"SpotLight\"", LIGHT_SPOT},
			 SCase{"light = \"PointLight\"", LIGHT_POINT}, SCase{"light = \"DirectionalLight\"", LIGHT_DIRECTIONAL},
			 SCase{"light = \"directionallight\"", LIGHT_SPOT}})
	{
		CLight* light = LightOf(test.keys);
		ASSERT_NE(light, nullptr);
		EXPECT_EQ(light->GetLight().type, test.kind) << test.keys;
	}
}

// Range and attenuation are zero as well, so a type has to give them itself to get other values.
TEST_F(LightTypes, ATypeWithoutKeysGivesABlackSpotLight)
{
	const SLight& light = LightOf("")->GetLight();
	EXPECT_EQ(light.type, LIGHT_SPOT);
	EXPECT_TRUE(IsBlack(light.diffuse) && IsBlack(light.specular) && IsBlack(light.ambient));
	for (int i = 0; i < 3; ++i)
		EXPECT_TRUE(light.position[i] == 0.0f && light.direction[i] == 0.0f);
	EXPECT_TRUE(light.range == 0.0f && light.falloff == 0.0f && light.theta == 0.0f && light.phi == 0.0f);
	EXPECT_TRUE(light.attenuation0 == 0.0f && light.attenuation1 == 0.0f && light.attenuation2 == 0.0f);
}

TEST_F(LightTypes, ColoursAreNotDividedBy255)
{
	// The colour and attenuation values are exact in binary, which lets the vectors below be
	// compared with plain equality.
	const SLight& light = LightOf("diffuse = { 1 0.5 0 1 } attenuation = { 1 0.25 0.125 } theta = 0.5 phi = 1.25")->GetLight();
	EXPECT_EQ((std::vector<float>{light.diffuse.r, light.diffuse.g, light.diffuse.b, light.diffuse.a}), (std::vector<float>{1.0f, 0.5f, 0.0f, 1.0f}));
	EXPECT_EQ((std::vector<float>{light.attenuation0, light.attenuation1, light.attenuation2}), (std::vector<float>{1.0f, 0.25f, 0.125f}));
	EXPECT_FLOAT_EQ(light.theta, 0.5f);
	EXPECT_FLOAT_EQ(light.phi, 1.25f);
}

TEST_F(LightTypes, ASceneSetsNoMoreLightsThanTheDeviceHasAndSaysSoOnce)
{
	CScene scene;
	// The scene is given the addresses of these lights, so the vector gets its full size first and
	// must not grow afterwards.
	std::vector<CLight> lights(10);
	for (CLight& light : lights)
	{
		light.Show();
		scene.AddLight(&light);
	}
	// Ten lights less this hidden one leave nine shown, one more than the eight slots, which is
	// the 1 in the logged message.
	lights[2].Hide();
	Calls().Clear();
	EXPECT_EQ(scene.ApplyLights(Device()), CScene::LIGHT_SLOTS);
	// The second pass sets the eight lights again, hence twice the count below, but must not log
	// the message again.
	EXPECT_EQ(scene.ApplyLights(Device()), CScene::LIGHT_SLOTS);
	EXPECT_EQ(Calls().Count("SetLight"), 2 * CScene::LIGHT_SLOTS);
	// Slots count from 0, so index 8 would be the ninth light.
	EXPECT_EQ(Calls().Count("SetLight 8"), 0);
	EXPECT_EQ(Calls().Count("LightEnable 8"), 0);
	EXPECT_EQ(LinesStarting(LOG_VANTOR_ERROR, "Scene shows 1 lights beyond the 8").size(), 1u);
}
