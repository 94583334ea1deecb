/*
 * Builds the alpha matrix for hover fades: blend 35 puts 0.35 on the alpha diagonal; blends
 * outside 1 to 99 leave fade untouched.
 */
#include "skin/controls/animation/fade_attributes.h"

#include <vector>

void make_fading_attributes(GdipImageAttributes& fade, int blend) {
    if (blend > 0 && blend < 100) {
        std::vector<float> matrix(25, 0.0f);
        matrix[0] = matrix[6] = matrix[12] = matrix[24] = 1.0f;
        matrix[18] = static_cast<float>(blend) * 0.01f;
        fade.create_image_attributes();
        fade.set_image_attributes_color_matrix(matrix);
    }
}
