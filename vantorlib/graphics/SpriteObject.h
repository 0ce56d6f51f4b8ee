// A picture of a sprite type on the interface layer: a button face, a window background, an icon. It pushes its own
// orientation, crop, alpha and colour into the shared type before the type draws it, and holds the type's texture
// while it is shown.
#pragma once

#include <cstdint>
#include <string>

#include "graphics/2DGfxObject.h"

class CBaseTexture;
class CShaderEffect;
class CSpriteType;

class CSpriteObject : public C2DGfxObject
{
public:
	CSpriteObject(CSpriteType& type, uint32_t packedScreenSize);
	// A shown object gives its reference to the type's texture back.
	~CSpriteObject() override;

	// The type's click sound.
	const std::string& GetTypeString() const override;
	// The look follows the button state: 2 "down", 3 "over", 4 "disable", anything else "up".
	void UpdateState() override;
	// Draws through the effect the interface pass began; the counter picks the frame of a negative frame index.
	void Render(CGraphics* graphics, CRenderDevice* device, const SMatrix* world, float time, int16_t counter) override;
	// A sprite of a plain sprite type placed by a translation only joins the interface pass's runs of quads.
	bool IsInterfaceQuad() const override;
	void FillInterfaceQuad(SInterfaceQuad& quad) override;
	// The first show takes a reference to the type's texture; the object keeps the top-left corner it was placed at.
	void Show() override;
	void Hide() override;
	void SetTime(float seconds) override { m_UpdateValue = seconds; }
	float GetTime() const override { return m_UpdateValue; }
	void SetFrame(int state) override { m_State = static_cast<uint16_t>(state); }
	int16_t GetFrame() const override { return static_cast<int16_t>(m_State); }
	// One frame of the type's texture at the object's scale.
	uint32_t GetSize() const override;
	C2DGfxType* GetGfxType() const override;

	void SetOrientation(float orientation) { m_Orientation = orientation; }
	void SetAlpha(float alpha) { m_Alpha = alpha; }
	void SetCropBottomRight(uint16_t right, uint16_t bottom);
	void SetCropTopLeft(uint16_t left, uint16_t top);
	uint16_t GetCropLeft() const { return m_CropLeft; }
	uint16_t GetCropTop() const { return m_CropTop; }
	uint16_t GetCropRight() const { return m_CropRight; }
	uint16_t GetCropBottom() const { return m_CropBottom; }
	// Forwarded to the type, which every object of it shares.
	void SetTransparencyCheck(bool check);
	void SetAlwaysTransparent();
	// Pushes the orientation and the crop into the type; the interface pass calls it before it draws the object.
	void PrepareTypeForDraw();

	CSpriteType& GetSpriteType() const { return m_Type; }
	CShaderEffect* GetEffect() const;
	const std::string& GetStateName() const { return m_StateName; }

protected:
	// The texture the type draws instead of its own; null for the type's.
	virtual CBaseTexture* GetOwnTexture() const { return nullptr; }

private:
	void SynchroniseOrientation();

	CSpriteType& m_Type;
	float m_Orientation = 0.0f;
	float m_UpdateValue = 0.0f;
	uint16_t m_State = 0;
	uint16_t m_CropRight = 0;
	uint16_t m_CropBottom = 0;
	uint16_t m_CropLeft = 0;
	uint16_t m_CropTop = 0;
	float m_Alpha = 1.0f;
	std::string m_StateName = "up";
};
