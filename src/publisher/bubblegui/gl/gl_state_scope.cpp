/*
 * Records the GL state of the current context on construction and writes it back on destruction,
 * so drawing between the two leaves the recorded settings as they were. Both ends must run with
 * the same context current. DisableAttributeArrays belongs between them: it uses the attribute
 * count found by the constructor, and the destructor turns the arrays back on that were enabled.
 * State that new drawing code changes needs both a read and a matching restore here.
 */
#include "publisher/bubblegui/gl/gl_state_scope.hpp"

#include <algorithm>

namespace bubblegui {

GlStateScope::GlStateScope() {
    // The name is read rather than taken as 0, because the game may be drawing into a framebuffer
    // of its own.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer_);
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &renderbuffer_);
    glGetIntegerv(GL_VIEWPORT, viewport_.data());
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour_.data());
    blend_ = glIsEnabled(GL_BLEND);
    // Colour and alpha factors are read separately, as the game may have set them apart; a single
    // pair would lose one of them.
    glGetIntegerv(GL_BLEND_SRC_RGB, &blendFunc_[0]);
    glGetIntegerv(GL_BLEND_DST_RGB, &blendFunc_[1]);
    glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendFunc_[2]);
    glGetIntegerv(GL_BLEND_DST_ALPHA, &blendFunc_[3]);
    glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEquation_[0]);
    glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEquation_[1]);
    glGetFloatv(GL_BLEND_COLOR, blendColour_.data());
    scissor_ = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox_.data());
    glGetBooleanv(GL_COLOR_WRITEMASK, colourMask_.data());
    glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture_);
    // A texture binding belongs to a unit, so the active unit is read first, then unit 0, and the
    // active unit is selected again. With unit 2 active, this holds unit 2's texture and texture0_
    // holds unit 0's.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &activeUnitTexture_);
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture0_);
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer_);
    glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer_);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment_);
    glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment_);

    GLint maximum = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &maximum);
    // The driver's limit is cut to the 16 slots of the array, so a driver with 32 attributes has
    // its first 16 handled.
    attributeCount_ = std::clamp(maximum, 0, static_cast<int>(attributes_.size()));
    for (int index = 0; index < attributeCount_; ++index) {
        Attribute& saved = attributes_[index];
        const auto location = static_cast<GLuint>(index);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &saved.enabled);
        // From location 3 on only the enabled flag is kept, so drawing inside the scope must set
        // pointers at locations 0 to 2 alone.
        if (index >= kSavedAttributes) continue;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &saved.buffer);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &saved.size);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &saved.type);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &saved.normalized);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &saved.stride);
        glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &saved.pointer);
    }
}

void GlStateScope::DisableAttributeArrays() const {
    // Drawing code must enable the arrays it needs after this call, not before it.
    for (int index = 0; index < attributeCount_; ++index)
        glDisableVertexAttribArray(static_cast<GLuint>(index));
}

GlStateScope::~GlStateScope() {
    for (int index = 0; index < attributeCount_; ++index) {
        const Attribute& saved = attributes_[index];
        const auto location = static_cast<GLuint>(index);
        if (index < kSavedAttributes) {
            // glVertexAttribPointer takes the buffer bound at that moment into the attribute, so
            // the saved buffer has to be bound first. With a buffer of 0 the pointer is a client
            // memory address, otherwise an offset into the buffer.
            glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(saved.buffer));
            glVertexAttribPointer(location, saved.size, static_cast<GLenum>(saved.type),
                                  static_cast<GLboolean>(saved.normalized), saved.stride, saved.pointer);
        }
        if (saved.enabled) {
            glEnableVertexAttribArray(location);
        } else {
            glDisableVertexAttribArray(location);
        }
    }
    // Comes after the loop, which leaves the last restored attribute's buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer_));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBuffer_));
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment_);
    glPixelStorei(GL_PACK_ALIGNMENT, packAlignment_);

    // Unit 0 goes first and the game's active unit last, so that unit is the one left selected. If
    // the game had unit 0 active, the same texture is bound twice.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture0_));
    glActiveTexture(static_cast<GLenum>(activeTexture_));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(activeUnitTexture_));
    glUseProgram(static_cast<GLuint>(program_));

    glColorMask(colourMask_[0], colourMask_[1], colourMask_[2], colourMask_[3]);
    // The box is kept apart from the enabled flag, so it is restored even while the test is off;
    // the game may enable the test later without setting a box.
    glScissor(scissorBox_[0], scissorBox_[1], scissorBox_[2], scissorBox_[3]);
    if (scissor_) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBlendColor(blendColour_[0], blendColour_[1], blendColour_[2], blendColour_[3]);
    glBlendEquationSeparate(static_cast<GLenum>(blendEquation_[0]), static_cast<GLenum>(blendEquation_[1]));
    glBlendFuncSeparate(static_cast<GLenum>(blendFunc_[0]), static_cast<GLenum>(blendFunc_[1]),
                        static_cast<GLenum>(blendFunc_[2]), static_cast<GLenum>(blendFunc_[3]));
    if (blend_) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    glClearColor(clearColour_[0], clearColour_[1], clearColour_[2], clearColour_[3]);
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(renderbuffer_));
    // The viewport is not part of a framebuffer, so binding this one leaves the values set above
    // in place.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
}

}  // namespace bubblegui
