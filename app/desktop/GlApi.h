// GlApi: the OpenGL 3.3 core entry points the front end uses, fetched from
// the driver through SDL once a context exists. Only this file knows how
// functions are found; the rest calls gl.Name(...).
#pragma once

#include <GL/glcorearb.h>

namespace kick::desktop {

// The single list of GL functions, one row each: pointer type, member name, C symbol. It is
// expanded twice, once below to declare the members and once in GlApi::Load to look them up, so a
// new function needs only a new row. The row for Clear becomes a null PFNGLCLEARPROC member named
// Clear and a lookup of the string "glClear". Load casts whatever it gets to the row's type, so a
// type that does not fit its symbol compiles and goes wrong at the call. Each row but the last
// ends in a backslash, and a line comment inside would swallow the rows after it.
#define KICK_GL_FUNCTIONS(X)                                         \
  X(PFNGLCLEARPROC, Clear, glClear)                                  \
  X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                   \
  X(PFNGLVIEWPORTPROC, Viewport, glViewport)                         \
  X(PFNGLSCISSORPROC, Scissor, glScissor)                            \
  X(PFNGLENABLEPROC, Enable, glEnable)                               \
  X(PFNGLDISABLEPROC, Disable, glDisable)                            \
  X(PFNGLBLENDFUNCPROC, BlendFunc, glBlendFunc)                      \
  X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                      \
  X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                      \
  X(PFNGLCULLFACEPROC, CullFace, glCullFace)                         \
  X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                      \
  X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                   \
  X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                \
  X(PFNGLGETSTRINGPROC, GetString, glGetString)                      \
  X(PFNGLGETERRORPROC, GetError, glGetError)                         \
  X(PFNGLFINISHPROC, Finish, glFinish)                               \
  X(PFNGLFLUSHPROC, Flush, glFlush)                                  \
  X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)             \
  X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)             \
  X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)          \
  X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog) \
  X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)             \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)          \
  X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)             \
  X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)             \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog) \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)          \
  X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                   \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation) \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation) \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv) \
  X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv, glUniformMatrix3fv) \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv, glUniform4fv)                   \
  X(PFNGLUNIFORM3FVPROC, Uniform3fv, glUniform3fv)                   \
  X(PFNGLUNIFORM2FVPROC, Uniform2fv, glUniform2fv)                   \
  X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                      \
  X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                      \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)    \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)    \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays) \
  X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                   \
  X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                   \
  X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                   \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)          \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)          \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray) \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray, glDisableVertexAttribArray) \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer) \
  X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f, glVertexAttrib4f)       \
  X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                   \
  X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)             \
  X(PFNGLMULTIDRAWELEMENTSPROC, MultiDrawElements, glMultiDrawElements) \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced, glDrawElementsInstanced) \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor, glVertexAttribDivisor) \
  X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                \
  X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                   \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)          \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)       \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)          \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap, glGenerateMipmap)       \
  X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset, glPolygonOffset)          \
  X(PFNGLCOLORMASKPROC, ColorMask, glColorMask)                      \
  X(PFNGLGENQUERIESPROC, GenQueries, glGenQueries)                   \
  X(PFNGLDELETEQUERIESPROC, DeleteQueries, glDeleteQueries)          \
  X(PFNGLBEGINQUERYPROC, BeginQuery, glBeginQuery)                   \
  X(PFNGLENDQUERYPROC, EndQuery, glEndQuery)                         \
  X(PFNGLGETQUERYOBJECTUIVPROC, GetQueryObjectuiv, glGetQueryObjectuiv) \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)    \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)    \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers) \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D) \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer) \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus) \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers) \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer) \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers) \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample, glRenderbufferStorageMultisample) \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, glBlitFramebuffer)    \
  X(PFNGLDRAWBUFFERPROC, DrawBuffer, glDrawBuffer)                   \
  X(PFNGLREADBUFFERPROC, ReadBuffer, glReadBuffer)

// A table of plain function pointers, null until Load fills them in list order. When Load fails,
// the rows before the missing one are set, the missing one is null and the later ones are left as
// they were, so the table is then only partly usable. On Windows such pointers can belong to the
// context they were fetched under, which means a replaced context calls for another Load.
struct GlApi {
// Uses the first two columns and ignores the symbol, which matters only for the lookup. The types
// are already pointer types, so no star is needed. The macro is undefined straight after use to
// keep it out of the files that include this header.
#define KICK_GL_MEMBER(type, name, symbol) type name = nullptr;
  // Becomes one member declaration per row. Listing a member name twice therefore fails to compile
  // here, as a redeclared member.
  KICK_GL_FUNCTIONS(KICK_GL_MEMBER)
#undef KICK_GL_MEMBER
  // Fetches every entry point; false (naming the first missing one) when the
  // driver lacks any of them.
  bool Load(const char** missing);
};

// The one table shared by all rendering code, defined in GlApi.cpp. Its members start from
// constant null pointers, so it is in a known state before any code runs, but a call through it
// before a successful Load is a call through null. Being a single object, it holds one set of
// entry points at a time.
extern GlApi gl;

}  // namespace kick::desktop
