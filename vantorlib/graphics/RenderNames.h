// The names of the render device's values, as logs and test reports print them.
#pragma once

#include "graphics/RenderTypes.h"

const char* GetRenderStateName(ERenderState state);
const char* GetTextureStageStateName(ETextureStageState state);
const char* GetSamplerStateName(ESamplerState state);
const char* GetPrimitiveTypeName(EPrimitiveType type);
const char* GetTransformName(ETransform transform);
