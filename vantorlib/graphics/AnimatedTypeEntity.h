// One placed model of an animated type: its own clock offset, placement and texture (or owner colours), objects
// carried at the animation's locators, and optionally a single play after which it removes itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/GfxEntity.h"

class CAnimatedType;
class CBaseTexture;
class CTextureManager;

class CAnimatedTypeEntity : public CGfxEntity
{
public:
	// The clock offset is drawn from the type's generator, uniform in [0, 5) seconds; the texture is the animation's.
	CAnimatedTypeEntity(CAnimatedType& type, CTextureManager* textures);
	// Hides the entity and deletes the objects it carries.
	~CAnimatedTypeEntity() override;

	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t frame) override;
	void RenderSimple(CGraphics* graphics, int value) override;
	// The current frame's shadow, after taking this frame's time and placement.
	void RenderShadow(CGraphics& graphics) override;
	// The first show makes the type's buffers and loads the textures; carried objects are shown every time.
	void Show() override;
	void Hide() override;
	// Holds until the next presented frame, when the clock takes over again.
	void SetTime(float time) override { m_Time = time; }
	float GetTime() const override { return m_Time; }
	// Takes the time once a presented frame, sets the type's frame and placement, ends a single play at the last
	// frame and places the carried objects at their locators.
	void PrepareRender() override;
	// Takes this presented frame's turn of the clock without posing anything, as PrepareRender would take it: a
	// time set after it holds through the frame.
	void TakeClockTurn();
	// How many times the entity was posed.
	int GetPoseCount() const { return m_Poses; }
	// A texture by file name for the plain draw; false for an empty name.
	bool SetName(const std::string& name) override;
	const std::string& GetName() const override { return m_TextureName; }
	// From now on the entity removes itself from its scene at the animation's last frame, and the graphics object
	// deletes it on its next UpdateTimedObjects.
	void SetPlayOnce(bool);
	uint16_t GetEffectStartFrame() const;

	// Carries the object at the locator, owned from now on: one that would delete itself once finished no longer
	// does. It starts its effect at the effect start frame.
	void Attach(const std::string& locatorName, CGfxEntity* object);
	// Draws with the texture name as the base and its "_color" twin weighting the three colours.
	void SetColourMode(bool colourMode);
	void SetColours(const SVector4& first, const SVector4& second, const SVector4& third);
	// Draws in colour mode with the owner's colour as the first colour: the red of the "_color" texture marks
	// the model's flags and pennants. White goes back to the plain draw.
	void SetOwnerColour(const CColor& colour) override;

	float GetTimeOffset() const { return m_TimeOffset; }
	bool IsPlayOnce() const { return m_PlayOnce; }
	CBaseTexture* GetTexture() const { return m_Texture; }
	int GetBaseTextureIndex() const { return m_BaseTextureIndex; }
	int GetColourTextureIndex() const { return m_ColourTextureIndex; }
	CBaseTexture* GetColourTexture() const { return m_ColourTexture; }

	// The colour texture of a base texture: its first ".tga" becomes "_color.tga" ("or.tga" is appended to a
	// name without one).
	static std::string ColourTextureName(const std::string& textureName);

private:
	struct SAttachment
	{
		std::string locatorName;
		CGfxEntity* object = nullptr;
	};

	void LoadTextures();
	void ReleaseTextures();
	// Hidden, detached, out of its scene and marked finished.
	void Finish();
	void PlaceAttachments();

	CAnimatedType& m_AnimatedType;
	std::vector<SAttachment> m_Attachments;
	CGraphics& m_Graphics;
	float m_TimeOffset;
	float m_Time = 0.0f;
	CTextureManager* m_Textures;
	bool m_PlayOnce = false;
	uint32_t m_LastPresentedFrame = 0;
	int m_Poses = 0;
	CBaseTexture* m_Texture = nullptr;
	std::string m_TextureName;
	SVector4 m_Colours[3];
	bool m_ColourMode = false;
	int m_BaseTextureIndex = -1;
	CBaseTexture* m_BaseTexture = nullptr;
	int m_ColourTextureIndex = -1;
	CBaseTexture* m_ColourTexture = nullptr;
};
