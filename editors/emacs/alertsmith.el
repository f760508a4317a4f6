;;; alertsmith.el --- Edit a VB MsgBox call in Alertsmith's window  -*- lexical-binding: t -*-

;; Version: 2.3.0
;; Package-Requires: ((emacs "25.1"))
;; Keywords: languages, tools

;;; Commentary:

;; M-x alertsmith-edit opens the MsgBox call at point (the whole statement,
;; with the lines that continue it with " _") in Alertsmith's window, or the
;; lines of the region when it is active.  Copy Code there puts the changed
;; call back in place; closing the window without it leaves the buffer as it
;; was.  The replacement is one undo step, and the file keeps its line ends
;; (the buffer's coding system is not touched).
;;
;; Only the text comes back into the buffer: what the program says on its
;; standard error goes to the buffer "*Alertsmith*", never in place of the
;; code.  The program is run directly with its arguments, not through a shell.
;;
;;   (add-to-list 'load-path "/path/to/editors/emacs")
;;   (autoload 'alertsmith-edit "alertsmith" nil t)
;;   (global-set-key (kbd "C-c a") #'alertsmith-edit)

;;; Code:

(defgroup alertsmith nil
  "Edit a VB MsgBox call in Alertsmith's window."
  :group 'tools)

(defcustom alertsmith-program "alertsmith"
  "The Alertsmith program: a name on the PATH or a full path."
  :type 'string)

(defcustom alertsmith-options nil
  "Further arguments of `alertsmith --edit', e.g. (\"--style\" \"constants\")."
  :type '(repeat string))

(defconst alertsmith--cancelled 3
  "The status of an edit closed without Copy Code.")

(defconst alertsmith--error-buffer "*Alertsmith*"
  "The buffer that holds what the program said on its standard error.")

(defun alertsmith--continued-p ()
  "Whether the line at point carries on (ends in \" _\" or \"_\" alone)."
  (save-excursion
    (end-of-line)
    (skip-chars-backward " \t")
    (and (eq (char-before) ?_)
         (or (= (1- (point)) (line-beginning-position))
             (memq (char-before (1- (point))) '(?\s ?\t))))))

(defun alertsmith--statement-bounds ()
  "The start and end of the statement on the line at point."
  (save-excursion
    (let (start)
      (beginning-of-line)
      (while (and (not (bobp))
                  (save-excursion (forward-line -1) (alertsmith--continued-p)))
        (forward-line -1))
      (setq start (point))
      ;; Never onto the empty "line" after a file's final line break.
      (while (and (alertsmith--continued-p)
                  (save-excursion (and (= (forward-line 1) 0) (not (eobp)))))
        (forward-line 1))
      (list start (line-end-position)))))

(defun alertsmith--region-bounds (start end)
  "The whole lines from START to END.
A region that ends at the start of a line leaves that line out."
  (save-excursion
    (let ((first (progn (goto-char start) (line-beginning-position)))
          (last (progn (goto-char end)
                       (when (and (bolp) (> end start)) (backward-char))
                       (line-end-position))))
      (list first (max first last)))))

(defun alertsmith--said (errors first-line)
  "The first line of ERRORS, its \"line N\" counted in the buffer from FIRST-LINE."
  (let ((said (car (split-string errors "\n" t "[ \t\r]+"))))
    (when said
      (if (string-match "\\`Not understood at line \\([0-9]+\\)" said)
          (replace-match (number-to-string
                          (+ (string-to-number (match-string 1 said)) first-line -1))
                         t t said 1)
        said))))

(defun alertsmith--show-errors (errors)
  "Put ERRORS, the program's standard error, in its own buffer."
  (with-current-buffer (get-buffer-create alertsmith--error-buffer)
    (let ((inhibit-read-only t))
      (erase-buffer)
      (insert errors))
    (special-mode)))

;;;###autoload
(defun alertsmith-edit (&optional start end)
  "Edit the MsgBox call at point in Alertsmith's window, and put it back.
With the region active, or START and END given, the lines between them."
  (interactive (when (use-region-p) (list (region-beginning) (region-end))))
  (barf-if-buffer-read-only)
  (let* ((bounds (if start (alertsmith--region-bounds start (or end start))
                   (alertsmith--statement-bounds)))
         (from (nth 0 bounds))
         (to (nth 1 bounds))
         (first-line (line-number-at-pos from))
         (program (executable-find alertsmith-program)))
    (if (not program)
        (message "Alertsmith: %s was not found; set alertsmith-program to the program"
                 alertsmith-program)
      (let* ((text (concat (buffer-substring-no-properties from to) "\n"))
             (errors-file (make-temp-file "alertsmith-errors"))
             (coding-system-for-read 'utf-8-unix)
             (coding-system-for-write 'utf-8-unix)
             (output (generate-new-buffer " *alertsmith-output*"))
             status errors)
        (unwind-protect
            (progn
              (setq status (apply #'call-process-region text nil program nil
                                  (list output errors-file) nil
                                  "--edit" alertsmith-options))
              (setq errors (with-temp-buffer
                             (insert-file-contents errors-file)
                             (buffer-string)))
              (cond
               ((eql status 0)
                (let ((new (with-current-buffer output
                             (goto-char (point-max))
                             (when (eq (char-before) ?\n) (delete-char -1))
                             (buffer-string))))
                  (unless (string= new (buffer-substring-no-properties from to))
                    (save-excursion
                      (goto-char from)
                      (delete-region from to)
                      (insert new)))
                  (message "Alertsmith: call replaced")))
               ((eql status alertsmith--cancelled)
                (message "Alertsmith: edit cancelled, nothing changed"))
               (t
                (alertsmith--show-errors errors)
                (message "Alertsmith: %s"
                         (or (alertsmith--said errors first-line)
                             (format "failed with status %s" status))))))
          (kill-buffer output)
          (delete-file errors-file))))))

(provide 'alertsmith)

;;; alertsmith.el ends here
