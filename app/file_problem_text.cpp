#include "app/file_problem_text.h"

namespace {

std::string reason(const IniFileResult& result, FileStep step) {
    switch (result.problem) {
    case IniFileProblem::in_use:
        return "该文件正被其他程序占用。";
    case IniFileProblem::access_denied:
        // The system refuses to put the new text in place of a file another program holds open (even
        // one sharing reading and writing) with this same error.
        return step == FileStep::write
                   ? "没有访问该文件的权限（文件可能为只读、受系统保护或正被其他程序占用）。"
                   : "没有访问该文件的权限（文件可能为只读或受系统保护）。";
    case IniFileProblem::read_only:
        return "该文件被设为只读，本工具不修改只读文件（可在文件属性中取消“只读”）。";
    case IniFileProblem::disk_full:
        return "磁盘空间不足。";
    case IniFileProblem::too_large:
        return "文件过大，超出本工具能处理的范围。";
    case IniFileProblem::unfaithful_text:
        return "文件中含有无法原样写回的内容（空字符或无效的文字编码），为免损坏文件，本工具不做修改。";
    case IniFileProblem::none:
    case IniFileProblem::other:
        break;
    }
    return "系统错误代码 " + std::to_string(result.system_error) + "。";
}

} // namespace

std::string file_problem_text(const std::string& file, FileStep step, const IniFileResult& result) {
    std::string text = step == FileStep::write ? "无法保存库列表文件：\r\n" : "无法读取库列表文件：\r\n";
    text += file + "\r\n\r\n" + reason(result, step) + "\r\n";
    text += step == FileStep::read_at_start ? "文件未做任何修改，处理后重新运行本工具即可显示列表！"
                                            : "文件未做任何修改，处理后请重试！";
    return text;
}

std::string file_problem_title(FileStep step) {
    return step == FileStep::read_at_start ? "错误提示" : "操作错误 ";
}
