/*
 * Holds the base device's state in one private block: the Set calls check and store values, and
 * the Get calls read them back. Nothing here draws or talks to a driver; that is left to the
 * derived device. The constructor fills the block with defaults through ResetStates, which a
 * derived device can call again to start over. The default surfaces arrive separately through
 * SetDefaultTargets and survive a reset. The Change calls sit on top and compare with Get before
 * they call the virtual Set.
 */
#include "graphics/RenderDevice.h"

#include <vector>

#include "core/Matrix.h"
#include "graphics/IndexBuffer.h"
#include "graphics/ResourceRef.h"
#include "graphics/ShaderProgram.h"
#include "graphics/Surface.h"
#include "graphics/Texture.h"
#include "graphics/VertexBuffer.h"
#include "graphics/VertexDeclaration.h"

// Defined here so that the header can do with forward declarations of the resource types.
// ResetStates replaces the whole block, so a new field needs its default in an initialiser or in
// ResetStates, and references that getters returned into the old block dangle afterwards.
struct CRenderDevice::SState
{
	struct SStream
	{
		CResourceRef<CVertexBuffer> buffer;
		uint32_t offset = 0;
		uint32_t stride = 0;
		// 1 is plain drawing without instancing, and also what GetStreamSourceFreq answers for a
		// stream out of range.
		uint32_t frequency = 1;
	};

	SPresentParameters parameters;
	SViewportRect viewport;
	SRect scissor;
	SMatrix transforms[TRANSFORM_COUNT];
	uint32_t renderStates[RS_COUNT] = {};
	uint32_t stageStates[MAX_TEXTURE_STAGES][TSS_COUNT] = {};
	uint32_t samplerStates[MAX_SAMPLERS][SAMP_COUNT] = {};
	SMaterial material;
	SLight lights[MAX_LIGHTS];
	bool lightEnabled[MAX_LIGHTS] = {};
	uint32_t fvf = 0;
	CResourceRef<CVertexDeclaration> declaration;
	SStream streams[MAX_STREAMS];
	CResourceRef<CIndexBuffer> indices;
	CResourceRef<CBaseTexture> textures[MAX_SAMPLERS];
	CResourceRef<CShaderProgram> program;
	// The current targets change with SetRenderTarget and SetDepthStencilSurface. The back buffer
	// and automatic depth buffer below them stay put, so that a reset can return to them.
	CResourceRef<CSurface> renderTarget;
	CResourceRef<CSurface> depthStencil;
	CResourceRef<CSurface> backBuffer;
	CResourceRef<CSurface> autoDepthStencil;
};

namespace
{
	// The default diffuse colour of the lights; its fourth component is 0, not 1.
	const SColorValue WHITE{1.0f, 1.0f, 1.0f, 0.0f};

	// The states of a fresh device; the depth test is on when the device made a depth buffer.
	void FillRenderStates(uint32_t (&states)[RS_COUNT], bool depthBuffer)
	{
		states[RS_ZENABLE] = depthBuffer ? 1 : 0;
		states[RS_FILLMODE] = FILL_SOLID;
		states[RS_ZWRITEENABLE] = 1;
		states[RS_ALPHATESTENABLE] = 0;
		states[RS_SRCBLEND] = BLEND_ONE;
		states[RS_DESTBLEND] = BLEND_ZERO;
		states[RS_BLENDOP] = BLENDOP_ADD;
		states[RS_CULLMODE] = CULL_CCW;
		states[RS_ZFUNC] = CMP_LESSEQUAL;
		states[RS_ALPHAREF] = 0;
		states[RS_ALPHAFUNC] = CMP_ALWAYS;
		states[RS_DITHERENABLE] = 0;
		states[RS_ALPHABLENDENABLE] = 0;
		states[RS_SPECULARENABLE] = 0;
		states[RS_TEXTUREFACTOR] = 0xFFFFFFFF;
		states[RS_LIGHTING] = 1;
		states[RS_AMBIENT] = 0;
		states[RS_COLORVERTEX] = 1;
		states[RS_NORMALIZENORMALS] = 0;
		// The state array holds only uint32_t, so float-valued states must go through FloatState;
		// a plain assignment would convert 1.0f to the integer 1.
		states[RS_POINTSIZE] = FloatState(1.0f);
		states[RS_POINTSIZE_MIN] = FloatState(1.0f);
		states[RS_POINTSIZE_MAX] = FloatState(64.0f);
		states[RS_POINTSPRITEENABLE] = 0;
		states[RS_POINTSCALEENABLE] = 0;
		states[RS_POINTSCALE_A] = FloatState(1.0f);
		states[RS_POINTSCALE_B] = FloatState(0.0f);
		states[RS_POINTSCALE_C] = FloatState(0.0f);
		states[RS_SCISSORTESTENABLE] = 0;
		states[RS_COLORWRITEENABLE] = COLORWRITE_RED | COLORWRITE_GREEN | COLORWRITE_BLUE | COLORWRITE_ALPHA;
	}

	// Stage 0 modulates its texture with the vertex colour and takes the texture's alpha; the other
	// stages are off; stage i reads texture coordinate set i.
	void FillStageStates(uint32_t stage, uint32_t (&states)[TSS_COUNT])
	{
		states[TSS_COLOROP] = stage == 0 ? TOP_MODULATE : TOP_DISABLE;
		states[TSS_COLORARG1] = TA_TEXTURE;
		states[TSS_COLORARG2] = TA_CURRENT;
		// SELECTARG1 passes the texture's alpha through unchanged: a texture alpha of 0.5 over a
		// vertex alpha of 0.2 gives 0.5, where MODULATE would give 0.1.
		states[TSS_ALPHAOP] = stage == 0 ? TOP_SELECTARG1 : TOP_DISABLE;
		states[TSS_ALPHAARG1] = TA_TEXTURE;
		states[TSS_ALPHAARG2] = TA_CURRENT;
		states[TSS_TEXCOORDINDEX] = stage;
	}

	// With TEXF_NONE as the mip filter a texture is sampled from its top level only, even if it
	// has a full chain, until SAMP_MIPFILTER is set.
	void FillSamplerStates(uint32_t (&states)[SAMP_COUNT])
	{
		states[SAMP_ADDRESSU] = TADDRESS_WRAP;
		states[SAMP_ADDRESSV] = TADDRESS_WRAP;
		states[SAMP_ADDRESSW] = TADDRESS_WRAP;
		states[SAMP_BORDERCOLOR] = 0;
		states[SAMP_MAGFILTER] = TEXF_POINT;
		states[SAMP_MINFILTER] = TEXF_POINT;
		states[SAMP_MIPFILTER] = TEXF_NONE;
		states[SAMP_MAXANISOTROPY] = 1;
	}

	// Sets only the size; the other viewport fields keep what SViewportRect's own defaults give
	// them.
	SViewportRect WholeTarget(uint32_t width, uint32_t height)
	{
		SViewportRect viewport;
		viewport.width = width;
		viewport.height = height;
		return viewport;
	}
}

// The block must exist before ResetStates runs, because that moves the default surfaces out of the
// current block. On this first call both are empty, so the device has no targets until
// SetDefaultTargets.
CRenderDevice::CRenderDevice(const SPresentParameters& parameters)
	: m_State(std::make_unique<SState>())
{
	ResetStates(parameters);
}

// Defaulted here and not in the header, because unique_ptr can delete SState only where the type
// is complete.
CRenderDevice::~CRenderDevice() = default;

// Builds a new block instead of clearing fields one by one, so a binding cannot be forgotten:
// dropping the old block releases its references to buffers, textures, program and declaration.
void CRenderDevice::ResetStates(SPresentParameters parameters)
{
	// Both default surfaces are moved out first; otherwise replacing the block would drop the
	// device's references to them.
	CResourceRef<CSurface> backBuffer = std::move(m_State->backBuffer);
	CResourceRef<CSurface> autoDepthStencil = std::move(m_State->autoDepthStencil);
	m_State = std::make_unique<SState>();
	m_State->parameters = parameters;
	m_State->viewport = WholeTarget(parameters.backBufferWidth, parameters.backBufferHeight);
	m_State->scissor = SRect{0, 0, static_cast<int32_t>(parameters.backBufferWidth), static_cast<int32_t>(parameters.backBufferHeight)};
	FillRenderStates(m_State->renderStates, parameters.autoDepthStencil);
	for (uint32_t stage = 0; stage < MAX_TEXTURE_STAGES; ++stage)
		FillStageStates(stage, m_State->stageStates[stage]);
	for (auto& sampler : m_State->samplerStates)
		FillSamplerStates(sampler);
	for (SLight& light : m_State->lights)
		light.diffuse = WHITE;
	m_State->backBuffer = std::move(backBuffer);
	m_State->autoDepthStencil = std::move(autoDepthStencil);
	// A target set by the caller is dropped in favour of the default one. If the back buffer size
	// changed, these are still the old surfaces until SetDefaultTargets names new ones.
	m_State->renderTarget = m_State->backBuffer;
	m_State->depthStencil = m_State->autoDepthStencil;
}

// Replaces the current targets as well as the defaults, but leaves the viewport and scissor
// rectangle alone; those take their size from the parameters in ResetStates.
void CRenderDevice::SetDefaultTargets(CSurface* backBuffer, CSurface* depthStencil)
{
	m_State->backBuffer = CResourceRef<CSurface>::Share(backBuffer);
	m_State->autoDepthStencil = CResourceRef<CSurface>::Share(depthStencil);
	m_State->renderTarget = m_State->backBuffer;
	m_State->depthStencil = m_State->autoDepthStencil;
}

CSurface* CRenderDevice::GetCurrentRenderTarget() const
{
	return m_State->renderTarget.Get();
}

CSurface* CRenderDevice::GetCurrentDepthStencil() const
{
	return m_State->depthStencil.Get();
}

RenderResult CRenderDevice::BeginScene()
{
	if (m_InScene)
		return RESULT_INVALID_CALL;
	m_InScene = true;
	return RESULT_OK;
}

RenderResult CRenderDevice::EndScene()
{
	if (!m_InScene)
		return RESULT_INVALID_CALL;
	m_InScene = false;
	return RESULT_OK;
}

const SPresentParameters& CRenderDevice::GetPresentParameters() const
{
	return m_State->parameters;
}

RenderResult CRenderDevice::CreateVertexDeclaration(const SVertexElement* elements, uint32_t count, CVertexDeclaration** declaration)
{
	// A null element pointer is accepted only with a count of 0, which makes an empty declaration.
	// The elements are copied into a vector, so the caller's array may go away afterwards.
	if (declaration == nullptr || (elements == nullptr && count > 0))
		return RESULT_INVALID_CALL;
	*declaration = new CVertexDeclaration(std::vector<SVertexElement>(elements, elements + count));
	return RESULT_OK;
}

// Stored as given, without a check against the target's size. SetRenderTarget overwrites it, so a
// smaller viewport must be set after the target.
RenderResult CRenderDevice::SetViewport(const SViewportRect& viewport)
{
	m_State->viewport = viewport;
	return RESULT_OK;
}

const SViewportRect& CRenderDevice::GetViewport() const
{
	return m_State->viewport;
}

RenderResult CRenderDevice::SetScissorRect(const SRect& rect)
{
	m_State->scissor = rect;
	return RESULT_OK;
}

const SRect& CRenderDevice::GetScissorRect() const
{
	return m_State->scissor;
}

RenderResult CRenderDevice::SetTransform(ETransform transform, const SMatrix& matrix)
{
	if (transform >= TRANSFORM_COUNT)
		return RESULT_INVALID_CALL;
	m_State->transforms[transform] = matrix;
	return RESULT_OK;
}

// A reference has to name some matrix, so a value out of range answers the world transform.
const SMatrix& CRenderDevice::GetTransform(ETransform transform) const
{
	return m_State->transforms[transform < TRANSFORM_COUNT ? transform : TRANSFORM_WORLD];
}

RenderResult CRenderDevice::SetRenderState(ERenderState state, uint32_t value)
{
	if (state >= RS_COUNT)
		return RESULT_INVALID_CALL;
	m_State->renderStates[state] = value;
	return RESULT_OK;
}

// Answers 0 for a state out of range, which a caller cannot tell from a stored 0.
uint32_t CRenderDevice::GetRenderState(ERenderState state) const
{
	return state < RS_COUNT ? m_State->renderStates[state] : 0;
}

RenderResult CRenderDevice::SetTextureStageState(uint32_t stage, ETextureStageState state, uint32_t value)
{
	if (stage >= MAX_TEXTURE_STAGES || state >= TSS_COUNT)
		return RESULT_INVALID_CALL;
	m_State->stageStates[stage][state] = value;
	return RESULT_OK;
}

uint32_t CRenderDevice::GetTextureStageState(uint32_t stage, ETextureStageState state) const
{
	return (stage < MAX_TEXTURE_STAGES && state < TSS_COUNT) ? m_State->stageStates[stage][state] : 0;
}

RenderResult CRenderDevice::SetSamplerState(uint32_t sampler, ESamplerState state, uint32_t value)
{
	if (sampler >= MAX_SAMPLERS || state >= SAMP_COUNT)
		return RESULT_INVALID_CALL;
	m_State->samplerStates[sampler][state] = value;
	return RESULT_OK;
}

uint32_t CRenderDevice::GetSamplerState(uint32_t sampler, ESamplerState state) const
{
	return (sampler < MAX_SAMPLERS && state < SAMP_COUNT) ? m_State->samplerStates[sampler][state] : 0;
}

RenderResult CRenderDevice::SetMaterial(const SMaterial& material)
{
	m_State->material = material;
	return RESULT_OK;
}

const SMaterial& CRenderDevice::GetMaterial() const
{
	return m_State->material;
}

RenderResult CRenderDevice::SetLight(uint32_t index, const SLight& light)
{
	if (index >= MAX_LIGHTS)
		return RESULT_INVALID_CALL;
	m_State->lights[index] = light;
	return RESULT_OK;
}

// On a bad index the caller's light is left untouched, so the result must be checked before it is
// used.
RenderResult CRenderDevice::GetLight(uint32_t index, SLight& light) const
{
	if (index >= MAX_LIGHTS)
		return RESULT_INVALID_CALL;
	light = m_State->lights[index];
	return RESULT_OK;
}

// Independent of SetLight: a light enabled before it was ever set has the default white diffuse
// colour.
RenderResult CRenderDevice::LightEnable(uint32_t index, bool enable)
{
	if (index >= MAX_LIGHTS)
		return RESULT_INVALID_CALL;
	m_State->lightEnabled[index] = enable;
	return RESULT_OK;
}

bool CRenderDevice::IsLightEnabled(uint32_t index) const
{
	return index < MAX_LIGHTS && m_State->lightEnabled[index];
}

// Vertex format and declaration exclude each other, and the later call wins: this one drops the
// declaration, and SetVertexDeclaration zeroes the format.
RenderResult CRenderDevice::SetFVF(uint32_t fvf)
{
	m_State->fvf = fvf;
	m_State->declaration.Reset();
	return RESULT_OK;
}

uint32_t CRenderDevice::GetFVF() const
{
	return m_State->fvf;
}

// Passing null also zeroes the vertex format, which leaves the device with neither description
// until one is set.
RenderResult CRenderDevice::SetVertexDeclaration(CVertexDeclaration* declaration)
{
	m_State->declaration = CResourceRef<CVertexDeclaration>::Share(declaration);
	m_State->fvf = 0;
	return RESULT_OK;
}

CVertexDeclaration* CRenderDevice::GetVertexDeclaration() const
{
	return m_State->declaration.Get();
}

// Leaves the stream's frequency as it was, so an instancing setting outlives a change of buffer
// and has to be put back to 1 through SetStreamSourceFreq.
RenderResult CRenderDevice::SetStreamSource(uint32_t stream, CVertexBuffer* buffer, uint32_t offset, uint32_t stride)
{
	if (stream >= MAX_STREAMS)
		return RESULT_INVALID_CALL;
	SState::SStream& source = m_State->streams[stream];
	// Share makes the new reference before the assignment lets go of the old one, so binding the
	// same buffer again does not drop it in between.
	source.buffer = CResourceRef<CVertexBuffer>::Share(buffer);
	source.offset = offset;
	source.stride = stride;
	return RESULT_OK;
}

CVertexBuffer* CRenderDevice::GetStreamSource(uint32_t stream) const
{
	return stream < MAX_STREAMS ? m_State->streams[stream].buffer.Get() : nullptr;
}

uint32_t CRenderDevice::GetStreamOffset(uint32_t stream) const
{
	return stream < MAX_STREAMS ? m_State->streams[stream].offset : 0;
}

uint32_t CRenderDevice::GetStreamStride(uint32_t stream) const
{
	return stream < MAX_STREAMS ? m_State->streams[stream].stride : 0;
}

RenderResult CRenderDevice::SetStreamSourceFreq(uint32_t stream, uint32_t setting)
{
	if (stream >= MAX_STREAMS)
		return RESULT_INVALID_CALL;
	m_State->streams[stream].frequency = setting;
	return RESULT_OK;
}

uint32_t CRenderDevice::GetStreamSourceFreq(uint32_t stream) const
{
	return stream < MAX_STREAMS ? m_State->streams[stream].frequency : 1;
}

RenderResult CRenderDevice::SetIndices(CIndexBuffer* indices)
{
	m_State->indices = CResourceRef<CIndexBuffer>::Share(indices);
	return RESULT_OK;
}

CIndexBuffer* CRenderDevice::GetIndices() const
{
	return m_State->indices.Get();
}

RenderResult CRenderDevice::SetTexture(uint32_t stage, CBaseTexture* texture)
{
	// The limit is the number of samplers, not MAX_TEXTURE_STAGES, as the block keeps one texture
	// for each sampler.
	if (stage >= MAX_SAMPLERS)
		return RESULT_INVALID_CALL;
	m_State->textures[stage] = CResourceRef<CBaseTexture>::Share(texture);
	return RESULT_OK;
}

CBaseTexture* CRenderDevice::GetTexture(uint32_t stage) const
{
	return stage < MAX_SAMPLERS ? m_State->textures[stage].Get() : nullptr;
}

RenderResult CRenderDevice::SetShaderProgram(CShaderProgram* program)
{
	m_State->program = CResourceRef<CShaderProgram>::Share(program);
	return RESULT_OK;
}

CShaderProgram* CRenderDevice::GetShaderProgram() const
{
	return m_State->program.Get();
}

RenderResult CRenderDevice::SetRenderTarget(uint32_t index, CSurface* surface)
{
	if (index != 0 || surface == nullptr)
		return RESULT_INVALID_CALL;
	// Both checks come before any write, so a refused surface leaves the old target, viewport and
	// scissor in place.
	const SSurfaceDesc desc = surface->GetDesc();
	if ((desc.usage & USAGE_RENDERTARGET) == 0)
		return RESULT_INVALID_CALL;
	m_State->renderTarget = CResourceRef<CSurface>::Share(surface);
	// A 256 x 128 target gives a 256 x 128 viewport and the scissor rectangle {0, 0, 256, 128}.
	// Going back to an earlier target does not bring back its smaller viewport; the caller must
	// save and set that again.
	m_State->viewport = WholeTarget(desc.width, desc.height);
	m_State->scissor = SRect{0, 0, static_cast<int32_t>(desc.width), static_cast<int32_t>(desc.height)};
	return RESULT_OK;
}

RenderResult CRenderDevice::GetRenderTarget(uint32_t index, CSurface** surface)
{
	if (index != 0 || surface == nullptr || !m_State->renderTarget)
		return RESULT_NOT_AVAILABLE;
	*surface = m_State->renderTarget.Get();
	(*surface)->AddRef();
	return RESULT_OK;
}

// Unlike SetRenderTarget it takes null and leaves the viewport and scissor alone. The size is not
// compared with the render target's.
RenderResult CRenderDevice::SetDepthStencilSurface(CSurface* surface)
{
	if (surface != nullptr && (surface->GetDesc().usage & USAGE_DEPTHSTENCIL) == 0)
		return RESULT_INVALID_CALL;
	m_State->depthStencil = CResourceRef<CSurface>::Share(surface);
	return RESULT_OK;
}

// With no depth buffer bound it fails and does not write the pointer, so code that saves and
// restores targets must treat that failure as null.
RenderResult CRenderDevice::GetDepthStencilSurface(CSurface** surface)
{
	if (surface == nullptr || !m_State->depthStencil)
		return RESULT_NOT_AVAILABLE;
	*surface = m_State->depthStencil.Get();
	(*surface)->AddRef();
	return RESULT_OK;
}

RenderResult CRenderDevice::GetBackBuffer(CSurface** surface)
{
	if (surface == nullptr || !m_State->backBuffer)
		return RESULT_INVALID_CALL;
	*surface = m_State->backBuffer.Get();
	(*surface)->AddRef();
	return RESULT_OK;
}

// The base has no figures to give and leaves the argument untouched; a device that can count
// overrides it.
RenderResult CRenderDevice::QueryResourceStatistics(SResourceStatistics&)
{
	return RESULT_NOT_AVAILABLE;
}

// Goes through the virtual Set, so a derived device's override is skipped too when the value is
// unchanged. The result of Set is dropped: a state out of range reads as 0, so 0 does nothing and
// another value is refused silently.
void CRenderDevice::ChangeRenderState(ERenderState state, uint32_t value)
{
	if (GetRenderState(state) != value)
		SetRenderState(state, value);
}

void CRenderDevice::ChangeTextureStageState(uint32_t stage, ETextureStageState state, uint32_t value)
{
	if (GetTextureStageState(stage, state) != value)
		SetTextureStageState(stage, state, value);
}

void CRenderDevice::ChangeSamplerState(uint32_t sampler, ESamplerState state, uint32_t value)
{
	if (GetSamplerState(sampler, state) != value)
		SetSamplerState(sampler, state, value);
}

// Compares pointers only, so new contents in a texture that is already bound do not cause another
// SetTexture.
void CRenderDevice::ChangeTexture(uint32_t stage, CBaseTexture* texture)
{
	if (GetTexture(stage) != texture)
		SetTexture(stage, texture);
}

void CRenderDevice::ChangeShaderProgram(CShaderProgram* program)
{
	if (GetShaderProgram() != program)
		SetShaderProgram(program);
}
