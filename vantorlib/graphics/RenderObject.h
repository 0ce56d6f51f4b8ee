// The base of everything the graphics engine draws, placed in a tree of render objects.
//
// Shown and visible flags, a colour, local and world matrices, and the links to parent, children and siblings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Matrix.h"
#include "graphics/Color.h"

class CFont;
class CGfxType;
class CGraphics;
class CMeshPart;
class CRenderDevice;
class CScene;
class CShaderEffect;
class CViewport;
struct SInterfaceQuad;

class CRenderObject
{
public:
	// Hidden, visible, white, unattached, with identity matrices.
	CRenderObject();
	// Detaches the object; its children lose their parent but keep their sibling links and live on.
	virtual ~CRenderObject();
	CRenderObject(const CRenderObject&) = delete;
	CRenderObject& operator=(const CRenderObject&) = delete;

	// How many render objects of every class exist.
	static int GetLiveCount();

	// The name of the object's kind; empty here.
	virtual const std::string& GetTypeString() const { return EmptyText(); }
	// The position a 2D object was placed at, in screen pixels; (0, 0) here.
	virtual void GetPosition(int& x, int& y) const { x = y = 0; }
	// Places a 2D object by its world matrix instead of its local one.
	virtual void SetScreenPosition(int, int) {}
	// Called by the scene pass just before it draws the object or one of its mesh parts with an effect.
	virtual void OnBeforeRender() {}
	// The technique the scene pass draws the mesh parts with when IsSpecial answers true.
	virtual const std::string& GetTypeString2() const { return EmptyText(); }
	virtual bool IsSpecial() const { return false; }
	// Sprite objects pick their look ("up", "down", "over", "disable") here before each interface pass.
	virtual void UpdateState() {}
	// Draws the object; the base draws nothing.
	virtual void Render(CGraphics*, CRenderDevice*, const SMatrix*, float, int16_t) {}
	// Whether the interface pass may draw the object as one quad in a run with its neighbours, through
	// FillInterfaceQuad instead of Render.
	virtual bool IsInterfaceQuad() const { return false; }
	// Does for the interface pass what Render does, but fills the quad Render would draw instead of drawing it.
	virtual void FillInterfaceQuad(SInterfaceQuad&) {}
	// The parts the scene pass draws for the object; null when the object draws itself through Render.
	virtual const std::vector<CMeshPart*>* GetMeshParts() const { return nullptr; }
	// Draws the object's bare geometry, without its effect's looks; the base draws nothing.
	virtual void RenderSimple(CGraphics*, int) {}
	// The shadow the object casts on the ground while the graphics object's shadow pass runs; none here.
	virtual void RenderShadow(CGraphics&) {}

	virtual void Show() { m_Shown = true; }
	virtual void Hide() { m_Shown = false; }
	virtual bool IsShown() const { return m_Shown; }
	// The scene that holds the object; the graphics object takes it out of there before deleting it.
	virtual void SetOwner(CScene* owner) { m_Owner = owner; }
	virtual CScene* GetOwner() const { return m_Owner; }
	virtual void SetUserIndex(int index) { m_UserIndex = index; }
	virtual int GetUserIndex() const { return m_UserIndex; }
	// How near the object lies under the screen point: above 0 is a hit (2D objects answer 1). The
	// view matrix, the ray and the orthographic flag describe the 3D pick; -1 here.
	virtual float HitTest(float, float, const SMatrix*, const SVector3&, bool) { return -1.0f; }
	virtual void SetTime(float) {}
	virtual float GetTime() const { return 0.0f; }
	virtual void SetFrame(int) {}
	virtual void SetFrameIndex(int16_t index) { m_FrameIndex = index; }
	virtual int GetFrameIndex() const { return m_FrameIndex; }
	virtual int16_t GetFrame() const { return 0; }
	// Derived Render bodies call it first.
	virtual void PrepareRender() {}

	// Tree links: the object leaves its old place first.
	virtual void AttachLast(CRenderObject* parent);
	virtual void AttachFirst(CRenderObject* parent);
	// Links the object after a sibling that has a parent; the caller detaches the object first.
	virtual void InsertAfter(CRenderObject* sibling);
	virtual bool Detach();

	// 3D and 2D placement; the base ignores them (C3DObject and C2DObject give them meaning).
	virtual void Translate(const SVector3&) {}
	virtual void SetRotation(float) {}
	virtual void Rotate(float, float, float) {}
	virtual void SetRotationX(float) {}
	virtual void SetRotationY(float) {}
	virtual void SetRotationZ(float) {}
	virtual void SetScale(float) {}
	virtual float GetScale() const { return 1.0f; }
	virtual void SetLocalMatrix(const SMatrix&) {}
	virtual void SetTransform(float, float, float, const SVector3&) {}
	virtual void MultiplyLocal(const SMatrix&) {}
	// Every descendant's world matrix becomes its local matrix times its parent's world matrix; the
	// object's own one too when it has a parent (a root is placed by its owner).
	virtual void UpdateWorldMatrix();

	virtual void SetGfxValue(float) {}
	virtual float GetGfxValue() const { return 0.0f; }
	// Animated objects add the time step to their clock.
	virtual void Advance(float) {}
	// Animated objects play the animation set of that number once; the base ignores it.
	virtual void PlayOnce(int) {}
	// Animated objects switch to the named animation and answer true; false here.
	virtual bool PlayAnimation(const std::string&) { return false; }
	virtual int GetDrawGroup() const { return 0; }
	virtual void SetDrawGroup(int group) { m_DrawGroup = group; }
	// False here: only 2D objects keep a name.
	virtual bool SetName(const std::string&) { return false; }
	virtual const std::string& GetName() const { return EmptyText(); }
	virtual void SetPosition(int, int) {}
	// Text objects show the text in the font (null keeps theirs) with the alignment; the base ignores it.
	virtual void SetText(CGraphics*, const std::string&, CFont*, int) {}
	virtual void Move(int, int) {}
	virtual void GetScreenPosition(float& x, float& y) const { x = y = 0.0f; }
	// Width in the low and height in the high 16 bits; 0 here.
	virtual uint32_t GetSize() const { return 0; }
	virtual void SetSize(uint32_t) {}
	// Batched mesh entities queue themselves for the batch pass here and answer true.
	virtual bool QueueForBatch() { return false; }

	// Stores the colour and the flag; a colour with alpha below 1 makes the object transparent.
	virtual void SetColor(const CColor& color, bool flag);
	virtual const CColor& GetColor() const { return m_Color; }
	virtual bool GetColorFlag() const { return m_ColorFlag; }
	// The colour of the country that owns what the object shows, which the model's owner-coloured parts take;
	// white, the default, leaves them as they are.
	virtual void SetOwnerColour(const CColor& colour) { m_OwnerColour = colour; }
	const CColor& GetOwnerColour() const { return m_OwnerColour; }
	// Transparent objects are drawn after the opaque ones; the base is never transparent.
	virtual bool IsTransparent() const { return false; }
	virtual void SetTransparent(bool) {}
	// Objects drawn without depth test; the base never is.
	virtual void SetNoDepth(bool) {}
	virtual bool IsNoDepth() const { return false; }
	virtual bool IsShownAndVisible() const { return m_Shown && m_Visible; }
	// Whether view culling left the object in the viewport.
	virtual bool IsVisible(const CViewport*) const { return m_Visible; }
	virtual void SetVisible(bool visible) { m_Visible = visible; }
	virtual bool AreChildrenShown() const { return true; }

	// The effect and technique the interface pass draws the object with; without them it takes its source type's.
	void SetEffect(CShaderEffect* effect) { m_Effect = effect; }
	CShaderEffect* GetEffect() const { return m_Effect; }
	void SetStateName(const std::string& name) { m_StateName = name; }
	const std::string& GetStateName() const { return m_StateName; }
	// The gfx type that made the object; null for none.
	void SetSourceType(CGfxType* type) { m_SourceType = type; }
	CGfxType* GetSourceType() const { return m_SourceType; }

	// The interface pass counts an object that captures as under the pointer even when its hit test misses.
	void SetCapture(bool capture) { m_Capture = capture; }
	bool HasCapture() const { return m_Capture; }
	// The interface pass draws the object with the scissor test on.
	void SetScissored(bool scissored) { m_Scissored = scissored; }
	bool IsScissored() const { return m_Scissored; }
	// Set when an animation has played once.
	void SetFinished(bool finished) { m_Finished = finished; }
	bool IsFinished() const { return m_Finished; }

	const SMatrix& GetLocalMatrix() const { return m_Local; }
	const SMatrix& GetWorldMatrix() const { return m_World; }
	void SetWorldMatrix(const SMatrix& world) { m_World = world; }
	CRenderObject* GetParent() const { return m_Parent; }
	CRenderObject* GetFirstChild() const { return m_FirstChild; }
	CRenderObject* GetLastChild() const { return m_LastChild; }
	CRenderObject* GetPrevious() const { return m_Previous; }
	CRenderObject* GetNext() const { return m_Next; }

protected:
	// The empty text the base's name and type queries answer.
	static const std::string& EmptyText();

	SMatrix m_Local;
	SMatrix m_World;
	int m_DrawGroup = 0;

private:
	// Gives each child in the subtree its local matrix times its parent's world matrix.
	void UpdateChildren();

	CShaderEffect* m_Effect = nullptr;
	std::string m_StateName;
	CGfxType* m_SourceType = nullptr;
	bool m_Capture = false;
	bool m_Shown = false;
	CColor m_Color;
	bool m_ColorFlag = true;
	CColor m_OwnerColour;
	bool m_Visible = true;
	int16_t m_FrameIndex = -1;
	bool m_Finished = false;
	CRenderObject* m_Previous = nullptr;
	CRenderObject* m_Next = nullptr;
	CRenderObject* m_FirstChild = nullptr;
	CRenderObject* m_LastChild = nullptr;
	CRenderObject* m_Parent = nullptr;
	CScene* m_Owner = nullptr;
	int m_UserIndex = -1;
	bool m_Scissored = false;
};
